#pragma once

#include <vector>

#include "platform/scene/Component.h"

class Charactor;
class Hole;
class TeleportItem;

// The teleport pairs of a level. It hears the hero reach a hole ("OnMoveToHole") and win an
// encounter ("OnPassingHole"): reaching an end of an unused pair carries him and his group to
// the pair's exit 0.25 s later; winning in a pair's holeToShow reveals that pair.
//
// A hole that ends several pairs belongs to the first of them in teleportItems only.
//
// Lifecycle: Awake makes this the live `instance` unless another live level's teleport holds
// it (the screenshot copy of a level wakes after the level itself); Start joins both hole
// events; tear-down leaves them with the same handlers and clears `instance`, so a level
// without teleports never sees the pairs of an earlier one. Pending delays die with this
// object.
class Teleport : public platform::Component {
  public:
    static Teleport* instance;

    // The pairs of this level, in template order (not owned: they live in the level).
    std::vector<TeleportItem*> teleportItems;

    // True when the first pair that ends in `hole` exists and is still unused.
    bool CanTeleport(const Hole* hole) const;

    void OnMoveToHole(Hole* hole);
    void OnPassingHole(Hole* hole);
    // Uses the pair up at once and carries the hero to its exit 0.25 s later.
    void DoTeleport(TeleportItem* item);

    // The first pair with `hole` as either end, or null.
    TeleportItem* FindPair(const Hole* hole) const;
    // The first pair revealed by winning in `hole`, or null.
    TeleportItem* FindPairShownBy(const Hole* hole) const;

    static constexpr float kTeleportDelay = 0.25f;    // arrival at the entrance to the jump
    static constexpr float kPortalFadeDelay = 0.25f;  // the jump to the portals fading out

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ArriveAt(TeleportItem* item, Hole* target);
    // The hero of the level this teleport belongs to.
    Charactor* Hero() const;
};

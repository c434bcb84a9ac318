#pragma once

#include <vector>

#include "board/FightingDirection.h"
#include "platform/scene/Component.h"

namespace platform {
class GameObject;
class SkeletonView;
class Transform;
struct Vector3;
}  // namespace platform

class Attackable;
class HoleSlot;

// A place on the board. It knows its standing slots, its occupant, where the hero may walk
// next, and whether anything is left to fight in it. Figures that enter are arranged on the
// slots: one pattern when a group takes the hole over, another while two groups fight.
//
// The fields are plain so that the level loader can fill them.
class Hole : public platform::Component {
  public:
    // Standing slots by index 0..8; only their world positions are read.
    std::vector<HoleSlot*> listSlot;
    // The occupant (enemy, ally, boss, wolf, princess or trap); null for an empty hole.
    Attackable* enemyAttackable = nullptr;
    // When a fight starts here, the occupant's figures first step to their fight slots.
    bool placeWhenAttack = true;
    // Only an archer can attack into this hole.
    bool blockWeapon = false;
    // How many objects the last general arrangement placed.
    int totalObj = 0;
    // The side the hero comes from; the level writes it when he sets off.
    FightingDirection fightingDirection = FightingDirection::Left;
    // Nothing (left) to fight: the hero walks through, and it cannot be tapped as a target.
    bool passing = false;
    // Holes reachable in one step from here. One-way: a two-way passage is listed in both.
    std::vector<Hole*> connections;

    // One group takes the hole over: each object goes to its slot of the general pattern,
    // with a 0.2 s move or at once. More than six objects (or none) do not fit: "Full hole
    // slot" is logged and nothing moves.
    void Place(const std::vector<platform::GameObject*>& listObj, bool animationMoving);

    // Both sides of a fight step to their slots: the occupant's figures at once (unless the
    // hole keeps them where they stand), the hero's 0.2 s later, as he stops walking.
    void Place(const std::vector<platform::SkeletonView*>& listCharactorObj,
               const std::vector<platform::SkeletonView*>& listEnemiesObj);

    // One side of a fight steps to its slots with 0.2 s moves. A count the side has no
    // pattern for leaves the figures where they are.
    void Place(const std::vector<platform::SkeletonView*>& objs, bool isPlaceCharactor);

    // The fight here has begun: nothing is left to fight afterwards, and the occupant attacks.
    void Fighting(int fightingCount);

    // The occupant is beaten: it falls, the hole is cleared, and on request the hero's group
    // takes the hole over.
    void DoLose(bool placeCharactorToHole);

    static constexpr float kPlaceMoveTime = 0.2f;

  private:
    const HoleSlot* SlotAt(int index) const;
    void MoveFigure(platform::Transform& figure, const platform::Vector3& target);
    void HideFocusMarker();
    void StopWalkingSound();
    std::vector<platform::GameObject*> HeroFigureObjects() const;
};

#pragma once

#include "platform/scene/Component.h"

namespace platform {
class GameObject;
}

// A pointing hand that teaches a move in an early level. It shows 0.1 s after the level
// starts, but only while the player's furthest level is at most the tutorial's limit, so an
// old level replayed later shows no hand. The player's tap ("OnTap") puts it away.
//
// Lifecycle: Start joins "OnTap" and schedules the hand; tear-down leaves "OnTap" with the same
// handler. The pending show dies with this object.
class TutorialBase : public platform::Component {
  public:
    platform::GameObject* tap1Obj = nullptr;  // the hand; hidden in the level file

    void ShowTutorial();
    void HideTutorial();
    // The player tapped the play field: the hand goes, while the tutorial still applies.
    virtual void OnTap();

    // The furthest level at which this tutorial still shows.
    virtual int ProgressLimit() const = 0;
    // Whether the player has not yet got past the limit (read from the store every time).
    bool StillTeaching() const;

    static constexpr float kShowDelay = 0.1f;

  protected:
    void Start() override;
    void OnDestroy() override;
    static void SetShown(platform::GameObject* hand, bool shown);
};

#pragma once

#include "platform/scene/Component.h"

class Hole;
namespace platform {
class SkeletonView;
}

// One teleport pair: walking into hole1 carries the hero to hole2 (and into hole2 from
// elsewhere keeps him there), after which the pair is used for good. Winning the encounter in
// holeToShow reveals the portals. The fields are plain so that the level loader can fill them.
class TeleportItem : public platform::Component {
  public:
    Hole* holeToShow = nullptr;                       // winning here reveals the pair
    Hole* hole1 = nullptr;                            // the entrance
    Hole* hole2 = nullptr;                            // the exit
    platform::SkeletonView* hole1Skeleton = nullptr;  // portal drawn at hole1
    platform::SkeletonView* hole2Skeleton = nullptr;  // portal drawn at hole2
    bool teleported = false;                          // used; never reset within a level

    // Fades both portals in and makes hole1 a stop again. Works on a used pair too: the
    // portals come back, but the pair no longer carries anyone.
    void Show();
    // Fades both portals out.
    void Hide();

    static constexpr float kFadeTime = 0.25f;

  private:
    static void FadePortal(platform::SkeletonView* portal, float alpha);
};

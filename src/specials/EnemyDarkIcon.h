#pragma once

#include "platform/scene/Component.h"

class Hole;
namespace platform {
class SkeletonView;
}

// The small mark over a hole of a dark level where an unseen enemy waits. Only its alpha
// changes: it fades in when the darkness settles and out when the hero reaches the hole.
class EnemyDarkIcon : public platform::Component {
  public:
    Hole* hole = nullptr;                               // the hole this icon marks
    platform::SkeletonView* skeletonGraphic = nullptr;  // the icon's picture

    void Show();
    void Hide();

    static constexpr float kFadeTime = 0.25f;
};

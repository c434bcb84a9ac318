#pragma once

#include <vector>

#include "platform/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

namespace platform {
class Scene;
class SkeletonView;
}  // namespace platform

// A small board that shows the desktop build at work until the game scene takes its place:
// a few holes joined by paths, figures with power labels, and the hero walking his round.
class DemoBoard : public platform::Component {
  public:
    // Builds the camera, the board and the title on `scene`.
    static DemoBoard& Build(platform::Scene& scene);

    std::vector<platform::Vector3> route;
    platform::SkeletonView* hero = nullptr;

  protected:
    void Start() override;

  private:
    platform::Sequence Walk();
};

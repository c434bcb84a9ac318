#pragma once

#include "platform/scene/Component.h"

namespace platform {

class Camera;

// A window on a canvas that shows what another camera sees (the popups' view of the solved
// level). The drawer renders that camera into a picture of the window's size and shows it on
// the window's rectangle, so nothing the camera sees can reach past the window's edges, and
// the window fades with its canvas group as one picture. The camera's target takes the
// window's size (in the canvas's units), so that its view has the window's shape.
class CameraView : public Component {
  public:
    CameraView() = default;
    explicit CameraView(Camera* shown) : camera(shown) {}

    Camera* camera = nullptr;

  protected:
    void Awake() override { FitCamera(); }
    void Update() override { FitCamera(); }

  private:
    void FitCamera();
};

}  // namespace platform

#pragma once

#include "platform/Vector3.h"

namespace platform {
class Camera;
class GameObject;
class Scene;
class Transform;
}  // namespace platform

// The popups' view of the solved level. The level's screenshot copy lives on a layer of its
// own, far from the board, where only the capture camera looks; each popup shows that
// camera's picture in a framed window of its body ("capture_view"). The main camera never
// draws the copy, so it can neither lie over the live board nor reach past the window.
class CaptureWindow {
  public:
    static constexpr int kLayer = 12;
    // The capture camera's half height in world units: a little more of the board than the
    // live screen shows at the window's size.
    static constexpr float kOrthographicSize = 2.2f;

    // The capture camera, looking at `at` (where the copy rests), drawing the copy's layer
    // only; the main camera stops drawing that layer.
    static platform::Camera& BuildCamera(platform::Scene& scene, platform::Vector3 at,
                                         platform::Camera& main);
    // A framed window in a popup's body, centred at `at` (the body's units), of `size`.
    static platform::GameObject& Build(platform::Scene& scene, platform::Transform& body,
                                       platform::Camera& camera, platform::Vector2 at,
                                       platform::Vector2 size);
};

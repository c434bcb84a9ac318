/*
 * Shows one layer of the scene inside a framed window of a popup. BuildCamera splits the drawing
 * between two cameras by their culling masks; Build then hangs a view of the capture camera in a
 * popup's body, so the camera must exist first.
 */
#include "app/CaptureWindow.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CameraView.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using platform::GameObject;
using platform::Vector2;

namespace {

// The frame stands this far around the picture, in the body's units.
constexpr float kFrame = 14;

}  // namespace

platform::Camera& CaptureWindow::BuildCamera(platform::Scene& scene, platform::Vector3 at,
                                             platform::Camera& main) {
    GameObject& object = scene.CreateObject("CaptureCamera");
    // Only x and y of the spot are used; the camera stands at z -10.
    object.transform().SetPosition({at.x, at.y, -10});
    auto& camera = object.AddComponent<platform::Camera>();
    camera.SetOrthographicSize(kOrthographicSize);
    camera.cullingMask = 1 << kLayer;
    // Clears bit 12 alone, so the main camera keeps its other layers.
    main.cullingMask &= ~(1 << kLayer);
    return camera;
}

GameObject& CaptureWindow::Build(platform::Scene& scene, platform::Transform& body,
                                 platform::Camera& camera, Vector2 at, Vector2 size) {
    GameObject& frame = scene.CreateObject("capture_frame", &body);
    // The frame adds 14 on both sides: a 560 by 380 picture gets a 588 by 408 frame.
    const Vector2 framed{size.x + 2 * kFrame, size.y + 2 * kFrame};
    frame.AddComponent<platform::RectTransform>(framed).SetAnchoredPosition(at);
    frame.AddComponent<platform::Image>(platform::Sprite{"capture_frame", framed});
    GameObject& window = scene.CreateObject("capture_view", &frame.transform());
    window.AddComponent<platform::RectTransform>(size);
    window.AddComponent<platform::CameraView>(&camera);
    return window;
}

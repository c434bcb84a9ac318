/*
 * Converts points between the world, the viewport and the pixels of an orthographic camera, and
 * finds the running engine's main camera. A camera enters an engine-wide list in Awake and leaves
 * it in OnDestroy or its destructor, and main searches that list. The conversions build on
 * pixelSize, aspect and viewSize, so a change of target size or orthographic size shows in the
 * next call.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// The cameras of the running engine, in creation order.
class CameraList : public Service {
  public:
    std::vector<Camera*> cameras;
};

Vector3 RotateZ(const Vector3& v, float degrees) {
    if (degrees == 0) return v;
    float rad = degrees * std::numbers::pi_v<float> / 180.f;
    float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

// Cameras are tried in the order in which their Awake ran, so with two tagged ones the earlier
// wins as long as it is active and enabled.
Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    auto* list = Engine::Current().Find<CameraList>();
    if (!list) return nullptr;
    for (Camera* camera : list->cameras)
        if (camera->isActiveAndEnabled() && camera->gameObject().tag() == kMainCameraTag)
            return camera;
    return nullptr;
}

Camera& Camera::CreateMain(Scene& scene) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.SetTag(kMainCameraTag);
    object.transform().SetPosition({0, 0, -10});
    return object.AddComponent<Camera>();
}

void Camera::Awake() {
    Engine::Current().Get<CameraList>().cameras.push_back(this);
    registered_ = true;
}

void Camera::OnDestroy() {
    Unregister();
}

Camera::~Camera() {
    Unregister();
}

void Camera::Unregister() {
    // OnDestroy and the destructor both come here; the flag makes the second call do nothing, and
    // an engine that is already gone has no list to leave.
    if (!registered_ || !Engine::HasCurrent()) return;
    registered_ = false;
    if (auto* list = Engine::Current().Find<CameraList>()) std::erase(list->cameras, this);
}

void Camera::SetOrthographicSize(float size) {
    // A size of zero would make every conversion divide by zero.
    if (size > 0) orthographicSize_ = size;
}

void Camera::SetTargetSize(std::optional<Vector2> size) {
    if (size && (size->x <= 0 || size->y <= 0)) return;
    targetSize_ = size;
}

Vector2 Camera::pixelSize() const {
    if (targetSize_) return *targetSize_;
    return Engine::Current().Get<Screen>().size();
}

float Camera::aspect() const {
    Vector2 size = pixelSize();
    return size.y > 0 ? size.x / size.y : 1;
}

float Camera::pixelsPerUnit() const {
    return pixelHeight() / (2 * orthographicSize_);
}

Vector2 Camera::viewSize() const {
    return {2 * orthographicSize_ * aspect(), 2 * orthographicSize_};
}

// Subtracting the position and turning by minus the camera's angle gives camera space. With the
// camera at (0, 0, -10), size 6.4 and a 720 x 1280 target, (3.6, 0, 0) becomes viewport (1, 0.5,
// 10) and pixel (720, 640, 10).
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 eye = transform().position();
    Vector3 local = RotateZ(world - eye, -transform().eulerAngles().z);
    Vector2 view = viewSize();
    return {local.x / view.x + 0.5f, local.y / view.y + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 viewport = WorldToViewportPoint(world);
    Vector2 pixels = pixelSize();
    return {viewport.x * pixels.x, viewport.y * pixels.y, viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    Vector2 pixels = pixelSize();
    Vector2 view = viewSize();
    Vector3 local{(screen.x / pixels.x - 0.5f) * view.x, (screen.y / pixels.y - 0.5f) * view.y,
                  screen.z};
    return transform().position() + RotateZ(local, transform().eulerAngles().z);
}

}  // namespace platform

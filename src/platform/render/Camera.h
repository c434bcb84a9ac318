#pragma once

#include <optional>

#include "platform/Color.h"
#include "platform/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

class Scene;

// An orthographic camera looking down the z axis at the board. It shows orthographicSize
// world units above and below its position; at the reference screen of 720 x 1280 pixels and
// size 6.4 that is 100 pixels per unit and a view of 7.2 x 12.8 units. A camera draws to the
// screen, or to a render target of its own size (the screenshot camera).
//
// Screen points are in pixels from the lower left corner, y up, and their z is the distance
// in front of the camera, so that ScreenToWorldPoint(WorldToScreenPoint(p)) is p.
class Camera : public Component {
  public:
    static constexpr float kDefaultOrthographicSize = 6.4f;
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera() = default;
    ~Camera() override;

    // The first active, enabled camera tagged "MainCamera", or null when the scene has none.
    static Camera* main();
    // Creates the scene's main camera: "Main Camera", tagged "MainCamera", at (0, 0, -10).
    static Camera& CreateMain(Scene& scene);

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);

    // The render target's size in pixels; none draws to the screen.
    const std::optional<Vector2>& targetSize() const { return targetSize_; }
    // A target of zero or negative size is refused: every conversion would divide by it.
    void SetTargetSize(std::optional<Vector2> size);

    Vector2 pixelSize() const;
    float pixelWidth() const { return pixelSize().x; }
    float pixelHeight() const { return pixelSize().y; }
    float aspect() const;
    float pixelsPerUnit() const;
    // The world size of the view (width, height).
    Vector2 viewSize() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Viewport points run from (0, 0) at the lower left to (1, 1) at the upper right.
    Vector3 WorldToViewportPoint(const Vector3& world) const;

    Color backgroundColor{0, 0, 0, 1};
    int cullingMask = -1;  // layers drawn
    float depth = 0;       // cameras draw in increasing depth

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Unregister();

    float orthographicSize_ = kDefaultOrthographicSize;
    std::optional<Vector2> targetSize_;
    bool registered_ = false;
};

}  // namespace platform

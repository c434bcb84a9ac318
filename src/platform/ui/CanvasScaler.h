#pragma once

#include "platform/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

// Fits a screen canvas to the device: the layout is made for a reference screen of 720 x 1280
// canvas units, and the scale factor maps canvas units to screen pixels. With
// matchWidthOrHeight 0 the canvas width always spans the screen width (tall phones get more
// room above and below); with 1 the height always spans the screen height (wide screens get
// more room at the sides); values between blend the two in log space, so that halving one side
// and doubling the other cancel out.
class CanvasScaler : public Component {
  public:
    static constexpr Vector2 kReferenceResolution{720, 1280};

    CanvasScaler() = default;
    explicit CanvasScaler(float match) { SetMatchWidthOrHeight(match); }

    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 size) { reference_ = size; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    // Screen pixels per canvas unit on a screen of `screenSize` pixels.
    float ScaleFactor(Vector2 screenSize) const;
    // The canvas size in canvas units on that screen.
    Vector2 CanvasSize(Vector2 screenSize) const;
    // The same for the current screen (see Screen).
    float scaleFactor() const;

  private:
    Vector2 reference_ = kReferenceResolution;
    float match_ = 0;
};

}  // namespace platform

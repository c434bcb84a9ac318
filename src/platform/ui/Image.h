#pragma once

#include "platform/Colored.h"
#include "platform/scene/Component.h"
#include "platform/ui/Sprite.h"

namespace platform {

class UIInput;

// A picture drawn in its widget rectangle (RectTransform), tinted by its colour.
class Image : public Component, public Colored {
  public:
    Image() = default;
    ~Image() override { LeavePointer(); }
    explicit Image(Sprite sprite) : sprite_(std::move(sprite)) {}

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }

    // Sizes the widget rectangle to the picture's own size in pixels; a picture of unknown
    // size (0 x 0) leaves the rectangle as it was.
    void SetNativeSize();

    // Part of the picture shown, 0..1 (progress bars and timers).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Whether presses on this picture are taken (and so stop at it).
    bool raycastTarget = true;

    Color color() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }

  protected:
    // A derived picture that wakes or tears down must call these, or presses will not find it.
    void Awake() override;
    void OnDestroy() override;

  private:
    void LeavePointer();

    Sprite sprite_;
    Color color_ = Color::White();
    float fillAmount_ = 1;
    UIInput* pointer_ = nullptr;
};

}  // namespace platform

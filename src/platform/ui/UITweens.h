#pragma once

#include "platform/Vector3.h"
#include "platform/tween/Tween.h"

namespace platform {

class RectTransform;
class Slider;

// Tweens of widget values, on top of the generic getter/setter tweens: they start playing at
// once with the default ease, and kills find them by the widget (Tweens::Kill(slider)).
class UITweens {
  public:
    // The rectangle's size (sizeDelta).
    static Tween Size(RectTransform& rect, Vector2 to, float duration);
    // The slider's value; listeners of the slider hear every step.
    static Tween Value(Slider& slider, float to, float duration);
};

}  // namespace platform

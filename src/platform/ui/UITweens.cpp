/*
 * Each tween is a getter and setter pair handed to Tweens::To, along with the widget that kills
 * look for. The lambdas hold a plain pointer, so the widget must still exist whenever the tween
 * calls them.
 */
#include "platform/ui/UITweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace platform {

Tween UITweens::Size(RectTransform& rect, Vector2 to, float duration) {
    RectTransform* target = &rect;
    // The size travels as a Vector3 with z at 0, and the setter drops z again.
    return Tweens::To(rect, std::function<Vector3()>([target] {
                          Vector2 s = target->sizeDelta();
                          return Vector3{s.x, s.y, 0};
                      }),
                      std::function<void(const Vector3&)>([target](const Vector3& s) {
                          target->SetSizeDelta({s.x, s.y});
                      }),
                      Vector3{to.x, to.y, 0}, duration);
}

Tween UITweens::Value(Slider& slider, float to, float duration) {
    Slider* target = &slider;
    return Tweens::To(slider, std::function<float()>([target] { return target->value(); }),
                      std::function<void(float)>([target](float v) { target->SetValue(v); }), to,
                      duration);
}

}  // namespace platform

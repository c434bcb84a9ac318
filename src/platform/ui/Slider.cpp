/*
 * Keeps a value in a range, with each change of value or range passing through Clamp.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

Slider::Slider(float minValue, float maxValue, float value) {
    SetRange(minValue, maxValue);
    SetValueWithoutNotify(value);
}

float Slider::Clamp(float value) const {
    // std::clamp would let NaN through, and NaN never equals itself, so SetValue would notify
    // every time.
    if (std::isnan(value)) return min_;
    float v = std::clamp(value, min_, max_);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    float clamped = Clamp(value);
    if (clamped == value_) return;
    value_ = clamped;
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamp(value);
}

void Slider::SetRange(float minValue, float maxValue) {
    if (minValue > maxValue) std::swap(minValue, maxValue);
    min_ = minValue;
    max_ = maxValue;
    // Goes through SetValue, so listeners hear of it when the new range moves the value.
    SetValue(value_);
}

float Slider::normalizedValue() const {
    // A range of zero width would divide by zero.
    if (max_ == min_) return 0;
    return (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * t);
}

}  // namespace platform

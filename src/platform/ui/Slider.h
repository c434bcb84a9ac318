#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/UIEvent.h"

namespace platform {

// A bar filled from its minimum to its value (the win popup's progress strip). The value
// always lies between minValue and maxValue.
class Slider : public Component {
  public:
    Slider() = default;
    Slider(float minValue, float maxValue, float value = 0);

    float value() const { return value_; }
    // Clamps into the range; listeners hear of a change only.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Sets the range (swapped when given backwards) and clamps the value into it.
    void SetRange(float minValue, float maxValue);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    bool wholeNumbers = false;

    UIEvent<float> onValueChanged;

  private:
    float Clamp(float value) const;

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

}  // namespace platform

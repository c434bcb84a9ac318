#pragma once

#include "platform/Vector3.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen in the current frame. Positions are screen pixels from the lower
// left corner, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};  // since the previous frame
    TouchPhase phase = TouchPhase::Stationary;
};

}  // namespace platform

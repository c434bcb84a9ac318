#pragma once

#include <functional>

#include "platform/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

// The small helpers nearly every piece of the game leans on: an action run some seconds later,
// rounding to a number of decimals, and a point along a straight line.
class TaskUtil {
  public:
    using Action = std::function<void()>;

    // Runs `action` `time` seconds of scaled game time from now, in a sequence owned by `mon`.
    // The action never runs inside this call: 0 s or less means the next frame. The delay
    // dies with its owner: once `mon`'s object is destroyed or deactivated the action never
    // runs. Main thread only.
    static platform::SequenceHandle Delay(platform::Component& mon, Action action, float time);

    // The delay itself: wait, then run the action if there is one.
    static platform::Sequence IEDelay(float time, Action action);

    // `value` rounded to `digits` decimals, in single precision: the scaled value goes to the
    // nearer whole number, an exact half to the even one (0.25 -> 0.2, 0.35 -> 0.4).
    static float Round(float value, int digits);

    // A + x * (B - A), per coordinate and unclamped: x is a fraction of the segment (0 gives
    // A, 1 gives B), not a distance, whatever the name says.
    static platform::Vector3 LerpByDistance(const platform::Vector3& a, const platform::Vector3& b,
                                            float x);
};

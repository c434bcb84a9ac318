/*
 * Maps linear progress to eased progress with closed formulas. The ends are answered before the
 * switch, so rounding in a formula cannot shift them.
 */
#include "platform/tween/Ease.h"

namespace platform {
namespace {

// The usual overshoot of the back eases: about 10 % past the target.
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
    // Since n equals d * d, the first arc reaches 1 at t = 1 / d. The later arcs dip to 0.75,
    // 0.9375 and 0.984375 and each climbs back to 1.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InBack:
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            // u runs from -1 to 0, which makes this InBack mirrored in both time and value.
            float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::OutBounce:
            return OutBounce(t);
    }
    return t;
}

}  // namespace platform

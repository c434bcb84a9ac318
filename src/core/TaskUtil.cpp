#include "core/TaskUtil.h"

#include <cmath>
#include <utility>

platform::SequenceHandle TaskUtil::Delay(platform::Component& mon, Action action, float time) {
    return mon.StartSequence(IEDelay(time, std::move(action)));
}

// Parameters by value: the coroutine frame keeps its own copies after the caller returns.
platform::Sequence TaskUtil::IEDelay(float time, Action action) {
    co_await platform::WaitForSeconds(time);
    if (action) action();
}

namespace {

float PowerOfTen(int digits) {
    return static_cast<float>(std::pow(10.0, digits));
}

// The nearest whole number, an exact half going to the even neighbour. Done by splitting off
// the fraction (exact in single precision) rather than by adding 0.5: in float, 0.49999997f +
// 0.5f already rounds up to 1 and would carry the result to the wrong neighbour.
float RoundHalfEven(float x) {
    constexpr float kAllWhole = 8388608.0f;  // 2^23: from here on every float is whole
    if (!std::isfinite(x) || std::fabs(x) >= kAllWhole) return x;
    float below = std::floor(x);
    float fraction = x - below;
    if (fraction > 0.5f) return below + 1.0f;
    if (fraction < 0.5f) return below;
    bool belowIsEven = std::fmod(below, 2.0f) == 0.0f;
    return belowIsEven ? below : below + 1.0f;
}

}  // namespace

float TaskUtil::Round(float value, int digits) {
    float scale = PowerOfTen(digits);
    float scaled = value * scale;
    return RoundHalfEven(scaled) / scale;
}

platform::Vector3 TaskUtil::LerpByDistance(const platform::Vector3& a, const platform::Vector3& b,
                                           float x) {
    return {a.x + x * (b.x - a.x), a.y + x * (b.y - a.y), a.z + x * (b.z - a.z)};
}

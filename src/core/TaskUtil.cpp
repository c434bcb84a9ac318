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
// the fraction in double precision, where it is exact for every float, rather than by adding
// 0.5 in float: 0.49999997f + 0.5f already rounds up to 1 and would carry the result to the
// wrong neighbour.
float RoundHalfEven(float x) {
    constexpr float kAllWhole = 8388608.0f;  // 2^23: from here on every float is whole
    if (!std::isfinite(x) || std::fabs(x) >= kAllWhole) return x;
    double below = std::floor(static_cast<double>(x));
    double fraction = static_cast<double>(x) - below;
    double whole = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) whole = below + 1.0;
    return static_cast<float>(whole);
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

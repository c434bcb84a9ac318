/*
 * Evaluates keyed values as cubic Hermite pieces. Smooth builds the keys from bare points and
 * fills in both tangents from the neighbours; Evaluate relies on the sorted order to find the two
 * keys around a time by binary search.
 */
#include "platform/tween/Curve.h"

#include <algorithm>

namespace platform {

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Smooth(const std::vector<std::pair<float, float>>& points) {
    std::vector<CurveKey> keys;
    for (auto [t, v] : points) keys.push_back({t, v});
    // The constructor sorts the keys, so the slopes below join neighbours in time, whatever order
    // the points came in.
    Curve curve(std::move(keys));
    auto& k = curve.keys_;
    auto slope = [&](size_t a, size_t b) {
        float dt = k[b].time - k[a].time;
        return dt > 0 ? (k[b].value - k[a].value) / dt : 0.f;
    };
    for (size_t i = 0; i < k.size() && k.size() > 1; ++i) {
        size_t prev = i == 0 ? 0 : i - 1;
        size_t next = i + 1 == k.size() ? i : i + 1;
        // For points (0, 0), (1, 2), (3, 3) the slopes are 2, 3 / 3 = 1 and 0.5.
        k[i].inTangent = k[i].outTangent = slope(prev, next);
    }
    return curve;
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt on h10
    // and h11.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace platform

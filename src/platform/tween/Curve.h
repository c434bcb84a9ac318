#pragma once

#include <utility>
#include <vector>

namespace platform {

// One key of a Curve: a value at a time, with the slopes on either side of it.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A designer's ease: keyed values joined by cubic Hermite pieces, held flat before the first
// key and after the last. Pop-ins that overshoot by a chosen amount are drawn this way.
class Curve {
  public:
    Curve() = default;
    // Keys in any order; they are sorted by time.
    explicit Curve(std::vector<CurveKey> keys);
    // Keys through (time, value) points with smooth tangents (each key's slope follows its
    // neighbours; the end keys follow their only neighbour).
    static Curve Smooth(const std::vector<std::pair<float, float>>& points);

    float Evaluate(float time) const;
    bool empty() const { return keys_.empty(); }
    const std::vector<CurveKey>& keys() const { return keys_; }

  private:
    std::vector<CurveKey> keys_;
};

}  // namespace platform

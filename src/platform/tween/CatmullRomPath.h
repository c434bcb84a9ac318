#pragma once

#include <vector>

#include "platform/Vector3.h"

namespace platform {

// A smooth path through points in full 3D: a uniform Catmull-Rom spline that passes through
// every point. Its ends are mirrored (the first and last pieces aim straight at their
// neighbours), so a path of two points is the straight line between them.
//
// Positions are looked up by fraction of the path's length, not by spline parameter, so that a
// walk along it at a steady rate is a walk at steady speed whatever the spacing of the points.
// `resolution` is the number of samples per piece used to measure the length.
class CatmullRomPath {
  public:
    CatmullRomPath() = default;
    // Repeated consecutive points are dropped: they add nothing but a kink.
    explicit CatmullRomPath(std::vector<Vector3> points, int resolution = 10);

    // The point at this fraction (0..1, clamped) of the length; with one point, that point.
    Vector3 PointAt(float fraction) const;
    float Length() const { return lengths_.empty() ? 0.f : lengths_.back(); }
    const std::vector<Vector3>& points() const { return points_; }
    bool empty() const { return points_.empty(); }

  private:
    Vector3 Evaluate(size_t piece, float s) const;

    std::vector<Vector3> points_;
    std::vector<float> lengths_;  // length from the start to each sample
    int resolution_ = 10;
};

}  // namespace platform

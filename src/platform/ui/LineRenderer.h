#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

// A line drawn through a list of points (the hero's way line). Points are world positions
// unless useWorldSpace is false, in which case they are local to the object.
class LineRenderer : public Component {
  public:
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Growing adds points at the origin; shrinking drops points from the end.
    void SetPositionCount(int count);
    // Out-of-range indices are reported in the log and ignored, as drawing code must never
    // write past the line.
    void SetPosition(int index, const Vector3& point);
    Vector3 GetPosition(int index) const;
    const std::vector<Vector3>& GetPositions() const { return points_; }
    // Replaces every point; the count becomes the size of `points`.
    void SetPositions(std::vector<Vector3> points) { points_ = std::move(points); }

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::string material;

  private:
    std::vector<Vector3> points_;
};

}  // namespace platform

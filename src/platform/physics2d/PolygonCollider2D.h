#pragma once

#include <vector>

#include "platform/physics2d/Collider2D.h"

namespace platform {

// An outline of points in local space (moved by `offset`), convex or not, closed from the last
// point back to the first. Fewer than three points cover nothing.
class PolygonCollider2D : public Collider2D {
  public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vector2> outline) : points(std::move(outline)) {}

    std::vector<Vector2> points;

    std::vector<Vector2> WorldPoints() const;

    bool OverlapPoint(Vector2 world) const override;
    std::optional<float> SegmentEntry(Vector2 a, Vector2 b) const override;
};

}  // namespace platform

/*
 * Answers point and segment queries by computing the box's four world corners on each call and
 * handing them to the polygon tests of Shape2D.
 */
#include "platform/physics2d/BoxCollider2D.h"

#include "platform/physics2d/Shape2D.h"

namespace platform {

std::vector<Vector2> BoxCollider2D::WorldCorners() const {
    // Half extents: size {2, 1} at offset {0, 0} spans {-1, -0.5} to {1, 0.5} in local space.
    Vector2 h{size.x / 2, size.y / 2};
    return {ToWorld({offset.x - h.x, offset.y - h.y}), ToWorld({offset.x + h.x, offset.y - h.y}),
            ToWorld({offset.x + h.x, offset.y + h.y}), ToWorld({offset.x - h.x, offset.y + h.y})};
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    return Shape2D::PolygonContains(WorldCorners(), world);
}

std::optional<float> BoxCollider2D::SegmentEntry(Vector2 a, Vector2 b) const {
    return Shape2D::SegmentPolygonEntry(a, b, WorldCorners());
}

}  // namespace platform

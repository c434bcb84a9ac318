/*
 * Maps the outline to world space afresh on each query and passes it to Shape2D's polygon tests.
 */
#include "platform/physics2d/PolygonCollider2D.h"

#include "platform/physics2d/Shape2D.h"

namespace platform {

std::vector<Vector2> PolygonCollider2D::WorldPoints() const {
    std::vector<Vector2> world;
    world.reserve(points.size());
    // The offset is added before the transform, so it turns and scales with the object.
    for (Vector2 p : points) world.push_back(ToWorld(p + offset));
    return world;
}

bool PolygonCollider2D::OverlapPoint(Vector2 world) const {
    return Shape2D::PolygonContains(WorldPoints(), world);
}

std::optional<float> PolygonCollider2D::SegmentEntry(Vector2 a, Vector2 b) const {
    return Shape2D::SegmentPolygonEntry(a, b, WorldPoints());
}

}  // namespace platform

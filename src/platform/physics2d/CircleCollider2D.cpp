/*
 * Tests a disc against points and segments in world space, deriving its centre and radius from the
 * transform on each call.
 */
#include "platform/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics2d/Shape2D.h"
#include "platform/scene/Transform.h"

namespace platform {

Vector2 CircleCollider2D::worldCenter() const {
    return ToWorld(offset);
}

float CircleCollider2D::worldRadius() const {
    Vector3 scale = transform().lossyScale();
    // A mirrored object has a negative scale, hence the absolute values: radius 0.5 under scale
    // (-3, 2) gives 1.5.
    return radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
    return Shape2D::CircleContains(worldCenter(), worldRadius(), world);
}

std::optional<float> CircleCollider2D::SegmentEntry(Vector2 a, Vector2 b) const {
    return Shape2D::SegmentCircleEntry(a, b, worldCenter(), worldRadius());
}

}  // namespace platform

#pragma once

#include <optional>
#include <vector>

#include "platform/Vector3.h"

namespace platform {

// Plane geometry of the colliders, in world units. A segment is given by its start a and end
// b; "entry" is the fraction t of the way from a to b at which the segment first touches the
// shape: 0 when a already lies in it (or on its edge), none when it never touches.
class Shape2D {
  public:
    static bool CircleContains(Vector2 center, float radius, Vector2 p);
    static std::optional<float> SegmentCircleEntry(Vector2 a, Vector2 b, Vector2 center,
                                                   float radius);

    // Works for any simple polygon, convex or not, in either winding; edges count as inside.
    static bool PolygonContains(const std::vector<Vector2>& polygon, Vector2 p);
    static std::optional<float> SegmentPolygonEntry(Vector2 a, Vector2 b,
                                                    const std::vector<Vector2>& polygon);

    // Where the segments a-b and c-d cross, as the fraction along a-b; none when they miss or
    // run parallel.
    static std::optional<float> SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d);
};

}  // namespace platform

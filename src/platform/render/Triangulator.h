#pragma once

#include <array>
#include <vector>

#include "platform/Vector3.h"

namespace platform {

// Cuts a simple polygon (convex or not, either winding) into triangles by ear clipping, so
// that the rigs' outlines fill exactly. Outlines that are not simple (self-crossing, all on a
// line) still give triangles that cover them as well as a fan would; nothing is lost.
class Triangulator {
  public:
    using Triangle = std::array<int, 3>;  // indices into the outline

    static std::vector<Triangle> EarClip(const std::vector<Vector2>& outline);
    // Twice the signed area: positive for counter-clockwise outlines.
    static float SignedArea2(const std::vector<Vector2>& outline);
};

}  // namespace platform

#pragma once

#include <vector>

#include "platform/physics2d/Collider2D.h"

namespace platform {

// A rectangle of `size` centred on `offset`, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vector2 boxSize, Vector2 centre = {}) : size(boxSize) {
        offset = centre;
    }

    Vector2 size{1, 1};

    // The four corners in world space, counter-clockwise from the lower left (before rotation).
    std::vector<Vector2> WorldCorners() const;

    bool OverlapPoint(Vector2 world) const override;
    std::optional<float> SegmentEntry(Vector2 a, Vector2 b) const override;
};

}  // namespace platform

#pragma once

#include "platform/physics2d/Collider2D.h"

namespace platform {

// A disc of `radius` around `offset`. A scaled object scales the radius by the larger of its
// x and y scales, so the disc stays round.
class CircleCollider2D : public Collider2D {
  public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float r, Vector2 centre = {}) : radius(r) { offset = centre; }

    float radius = 0.5f;

    Vector2 worldCenter() const;
    float worldRadius() const;

    bool OverlapPoint(Vector2 world) const override;
    std::optional<float> SegmentEntry(Vector2 a, Vector2 b) const override;
};

}  // namespace platform

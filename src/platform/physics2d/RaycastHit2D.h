#pragma once

#include "platform/Vector3.h"

namespace platform {

class Collider2D;

// One collider met by a line cast: where the line enters it, how far from the start that is
// (world units) and the fraction of the line's length.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point{};
    float distance = 0;
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace platform

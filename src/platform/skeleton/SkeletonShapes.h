#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Vector3.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonPose.h"

namespace platform {

// One shape of a posed rig, ready to draw: world-space outline, final colour (the shape's
// animated colour times the view's tint). Circles come as outlines too, so that a mirrored or
// squashed bone bends them like everything else.
struct WorldShape {
    std::vector<Vector2> outline;
    Color color;
};

// The shapes of `pose` in draw order, placed in the world by `placement` and tinted.
// Shapes that are fully transparent are left out.
std::vector<WorldShape> PlaceShapes(const SkeletonData& data, const SkeletonPose& pose,
                                    const Affine2& placement, const Color& tint,
                                    int circleSegments = 20);

}  // namespace platform

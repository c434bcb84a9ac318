/*
 * Turns a posed rig into coloured world-space outlines, in the rig's shape order. Points go from
 * bone space through the bone's world transform and then through the placement, so the pose must
 * belong to this rig and have its world transforms up to date.
 */
#include "platform/skeleton/SkeletonShapes.h"

#include <cmath>
#include <numbers>

namespace platform {

std::vector<WorldShape> PlaceShapes(const SkeletonData& data, const SkeletonPose& pose,
                                    const Affine2& placement, const Color& tint,
                                    int circleSegments) {
    std::vector<WorldShape> out;
    out.reserve(data.shapes().size());
    for (size_t i = 0; i < data.shapes().size(); ++i) {
        const ShapeData& shape = data.shapes()[i];
        const Color& c = pose.shapeColors[i];
        WorldShape placed;
        placed.color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        // Skipped shapes leave no gap, so an index into the result need not match the rig's shape
        // index.
        if (placed.color.a <= 0) continue;
        const Affine2 toWorld = placement * pose.bones[shape.bone].world;
        if (shape.kind == ShapeData::Kind::Polygon) {
            for (const Vector2& p : shape.points) placed.outline.push_back(toWorld.Apply(p));
        } else {
            // At least six corners; the last one stops a step short of the first, so no corner is
            // repeated.
            const int n = circleSegments < 6 ? 6 : circleSegments;
            for (int k = 0; k < n; ++k) {
                float a = 2 * std::numbers::pi_v<float> * k / n;
                placed.outline.push_back(
                    toWorld.Apply({shape.center.x + shape.radius * std::cos(a),
                                   shape.center.y + shape.radius * std::sin(a)}));
            }
        }
        out.push_back(std::move(placed));
    }
    return out;
}

}  // namespace platform

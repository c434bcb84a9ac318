#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Vector3.h"

namespace platform {

class SkeletonData;
struct AnimationData;

// A 2D affine transform: world = [a b; c d] * local + (x, y).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,     c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.x + b * o.y + x, c * o.x + d * o.y + y};
    }
    static Affine2 FromParts(Vector2 position, float rotationDegrees, Vector2 scale);
    // The angle of the transformed x axis, in degrees.
    float RotationDegrees() const;
};

// A rig posed at one moment: each bone's local values and world transform (in the skeleton's
// own space; the view's transform places it in the world) and each shape's colour.
struct SkeletonPose {
    struct Bone {
        Vector2 position;
        float rotation = 0;
        Vector2 scale{1, 1};
        Affine2 world;
    };
    std::vector<Bone> bones;
    std::vector<Color> shapeColors;

    // The setup pose, or `animation` at `time` seconds (clamped to its length) over it.
    static SkeletonPose Evaluate(const SkeletonData& data, const AnimationData* animation,
                                 float time);

    // The steps of Evaluate, for layering several tracks: the setup pose, each animation's
    // values over it, then the world transforms.
    static SkeletonPose Setup(const SkeletonData& data);
    void Apply(const AnimationData& animation, float time);
    void UpdateWorld(const SkeletonData& data);
};

}  // namespace platform

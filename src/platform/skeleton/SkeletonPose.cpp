/*
 * Turns a rig and an animation time into local bone values, shape colours and world transforms.
 * Setup must come first, because it sizes both arrays to the rig and the later steps index into
 * them. Apply changes only local values and colours, so the world transforms are stale until
 * UpdateWorld has run.
 */
#include "platform/skeleton/SkeletonPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/skeleton/SkeletonData.h"

namespace platform {

Affine2 Affine2::FromParts(Vector2 position, float rotationDegrees, Vector2 scale) {
    float rad = rotationDegrees * std::numbers::pi_v<float> / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    // Scale acts first, then rotation, then translation: with 90 degrees and scale (2, 1), the
    // point (1, 0) becomes (2, 0), then (0, 2), and then the position is added.
    return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, position.x, position.y};
}

float Affine2::RotationDegrees() const {
    return std::atan2(c, a) * 180.f / std::numbers::pi_v<float>;
}

SkeletonPose SkeletonPose::Setup(const SkeletonData& data) {
    SkeletonPose pose;
    pose.bones.reserve(data.bones().size());
    for (const BoneData& b : data.bones()) pose.bones.push_back({b.position, b.rotation, b.scale});
    for (const ShapeData& s : data.shapes()) pose.shapeColors.push_back(s.color);
    return pose;
}

void SkeletonPose::Apply(const AnimationData& animation, float time) {
    float t = std::clamp(time, 0.f, animation.duration);
    float v[4];
    for (const Timeline& line : animation.timelines) {
        line.Sample(t, v);
        switch (line.property) {
            case Timeline::Property::Rotate:
                // Works on the value already in the pose, so a second animation on the same bone
                // stacks with the first, while for colours the later one wins.
                bones[line.target].rotation += v[0];
                break;
            case Timeline::Property::Translate:
                bones[line.target].position = bones[line.target].position + Vector2{v[0], v[1]};
                break;
            case Timeline::Property::Scale: {
                Vector2& s = bones[line.target].scale;
                s = {s.x * v[0], s.y * v[1]};
                break;
            }
            case Timeline::Property::Color:
                shapeColors[line.target] = {v[0], v[1], v[2], v[3]};
                break;
        }
    }
}

void SkeletonPose::UpdateWorld(const SkeletonData& data) {
    // Parents precede their children in the rig, so one pass in order composes the world.
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone& bone = bones[i];
        Affine2 local = Affine2::FromParts(bone.position, bone.rotation, bone.scale);
        int parent = data.bones()[i].parent;
        // The parent goes on the left so that its transform acts last: a child at (1, 0) under a
        // parent at (5, 0) turned by 90 degrees lands at (5, 1).
        bone.world = parent < 0 ? local : bones[parent].world * local;
    }
}

SkeletonPose SkeletonPose::Evaluate(const SkeletonData& data, const AnimationData* animation,
                                    float time) {
    SkeletonPose pose = Setup(data);
    if (animation) pose.Apply(*animation, time);
    pose.UpdateWorld(data);
    return pose;
}

}  // namespace platform

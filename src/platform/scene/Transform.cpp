/*
 * Stores each transform relative to its parent and works out world values on demand by walking up
 * the parent chain, so nothing cached needs updating when an ancestor moves. The world setters
 * convert back through the current parent, which must therefore be linked before they run. A
 * parent's child list and the child's parent pointer change together.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/GameObject.h"

namespace platform {
namespace {

Vector3 Rotate(const Vector3& v, float degrees) {
    if (degrees == 0) return v;
    float rad = degrees * std::numbers::pi_v<float> / 180.f;
    float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // World values are read before detaching, because the getters go through parent_ and would
    // otherwise answer for a root.
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    gameObject().ForgetActive();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        // Dividing by the parent's world scale keeps the product: world 6 under a parent of 2
        // stores 3. A zero parent axis stores the world value itself.
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)};
    }
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    gameObject().ForgetActive();
}

// Searches direct children only; the first match in sibling order wins.
Transform* Transform::Find(const std::string& childName) const {
    for (Transform* child : children_)
        if (child->gameObject().name() == childName) return child;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// Scale, then rotation, then offset, repeated up to the root: with scale 2, 90 degrees and offset
// (10, 0), point (1, 0) becomes (2, 0), (0, 2), (10, 2).
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = Rotate(Vector3::Scale(local, localScale_), localEuler_.z) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost ancestor first.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_, -localEuler_.z);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vector3 Transform::eulerAngles() const {
    Vector3 e = localEuler_;
    if (parent_) e.z += parent_->eulerAngles().z;
    return e;
}

// A world angle of 90 under a parent at 30 stores 60.
void Transform::SetEulerAngles(const Vector3& world) {
    localEuler_ = world;
    if (parent_) localEuler_.z -= parent_->eulerAngles().z;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

}  // namespace platform

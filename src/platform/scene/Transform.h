#pragma once

#include <string>
#include <vector>

#include "platform/Vector3.h"

namespace platform {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent. The world is 2D with
// depth: rotations turn about z only, which is all a board game on a phone needs; x and y
// angles are kept as given but do not bend the world transform.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    Transform* Find(const std::string& childName) const;
    int GetSiblingIndex() const;
    // Moves this to the end of its parent's children, so that it draws above its siblings.
    void SetAsLastSibling();

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    const Vector3& localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(const Vector3& e) { localEuler_ = e; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Vector3 eulerAngles() const;  // z is the world angle in degrees
    void SetEulerAngles(const Vector3& world);
    Vector3 lossyScale() const;

    // Parent-space point of this transform's local point, and back.
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

  private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace platform

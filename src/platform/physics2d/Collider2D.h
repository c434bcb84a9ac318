#pragma once

#include <optional>
#include <string>

#include "platform/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

class Physics2D;

// The area of an object that line casts and point queries find (a hole's tap area, a trap
// across a passage, the hero's body). The shape is given in the object's local space and
// follows its transform: position, scale and z rotation. Layer and tag are the object's.
// Switching `enabled` off, deactivating the object or destroying it takes the collider out of
// every query at once.
class Collider2D : public Component {
  public:
    Collider2D() = default;
    ~Collider2D() override;

    Vector2 offset{};
    // Kept for the scene's sake; queries find triggers like any other collider.
    bool isTrigger = false;

    int layer() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    // Enabled, on an active object that is not being destroyed.
    bool IsQueryable() const;

    // Whether a world point lies in the shape (edges included).
    virtual bool OverlapPoint(Vector2 world) const = 0;
    // The fraction of the way from a to b where the segment enters the shape: 0 when a lies
    // inside, none when it misses.
    virtual std::optional<float> SegmentEntry(Vector2 a, Vector2 b) const = 0;

  protected:
    // A derived collider that wakes or tears down must call these, or queries will not find it.
    void Awake() override;
    void OnDestroy() override;
    // The world point of a local point of the shape.
    Vector2 ToWorld(Vector2 local) const;

  private:
    void Unregister();
    Physics2D* world_ = nullptr;
};

}  // namespace platform

#pragma once

#include <optional>
#include <vector>

#include "platform/Service.h"
#include "platform/Vector3.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/RaycastHit2D.h"
#include "platform/scene/GameObject.h"

namespace platform {

// The 2D physics queries of the board: line casts and point queries over every queryable
// collider (enabled, on an active object not being destroyed). Layer masks have bit n set for
// layer n; kAllLayers takes every layer. Results run nearest first; colliders met at the same
// distance come in the order they were created. Queries ignore z: the board is flat.
class Physics2D : public Service {
  public:
    static constexpr int kAllLayers = -1;
    static constexpr int LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1 << layer : 0; }

    // Every collider the segment from a to b touches, with the point where it enters each; a
    // collider the segment starts in is met at a, distance 0. When a equals b this is a point
    // query: every collider that contains the point.
    std::vector<RaycastHit2D> LinecastAll(Vector2 a, Vector2 b, int layerMask = kAllLayers) const;
    std::vector<RaycastHit2D> LinecastAll(const Vector3& a, const Vector3& b,
                                          int layerMask = kAllLayers) const {
        return LinecastAll(Vector2{a.x, a.y}, Vector2{b.x, b.y}, layerMask);
    }
    // The nearest hit of the segment; an empty hit (false) when there is none.
    RaycastHit2D Linecast(Vector2 a, Vector2 b, int layerMask = kAllLayers) const;
    RaycastHit2D Linecast(const Vector3& a, const Vector3& b, int layerMask = kAllLayers) const {
        return Linecast(Vector2{a.x, a.y}, Vector2{b.x, b.y}, layerMask);
    }

    // The component T of the first collider at the point (in the order of a point cast) whose
    // object carries one: what a tap on the board lands on, past decorations without a T.
    template <class T>
    T* FirstComponentAt(Vector2 point, int layerMask = kAllLayers) const {
        for (const RaycastHit2D& hit : LinecastAll(point, point, layerMask))
            if (T* found = hit.collider->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }

    // The first (oldest) collider containing the point, or null; and all of them.
    Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers) const;
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers) const;

    // Colliders join when they wake and leave when they are destroyed.
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    size_t colliderCount() const { return colliders_.size(); }

  private:
    bool Takes(const Collider2D& collider, int layerMask) const;

    std::vector<Collider2D*> colliders_;  // creation order
};

}  // namespace platform

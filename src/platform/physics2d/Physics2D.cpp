/*
 * Keeps a list of unowned collider pointers and answers queries by scanning it, with Takes
 * filtering out colliders before their shape is tested. Line casts gather the hits and sort them
 * by fraction, while the point queries keep registration order.
 */
#include "platform/physics2d/Physics2D.h"

#include <algorithm>

#include "platform/physics2d/Collider2D.h"

namespace platform {

void Physics2D::Register(Collider2D& collider) {
    // A collider listed twice would show up twice in the results.
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
        colliders_.push_back(&collider);
}

void Physics2D::Unregister(Collider2D& collider) {
    std::erase(colliders_, &collider);
}

bool Physics2D::Takes(const Collider2D& collider, int layerMask) const {
    // Layer 8 tests bit 256. A layer outside 0 to 31 has no bit, so even kAllLayers skips it.
    return collider.IsQueryable() && (layerMask & LayerBit(collider.layer())) != 0;
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 a, Vector2 b, int layerMask) const {
    std::vector<RaycastHit2D> hits;
    float length = (b - a).Magnitude();
    for (Collider2D* collider : colliders_) {
        if (!Takes(*collider, layerMask)) continue;
        std::optional<float> t = collider->SegmentEntry(a, b);
        if (!t) continue;
        // From (0, 0) to (10, 0), an entry at 0.25 gives point (2.5, 0) and distance 2.5.
        hits.push_back({collider, a + (b - a) * *t, *t * length, *t});
    }
    // The sort must be stable: when a equals b the fractions tie at 0, and registration order then
    // decides what comes first.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        return x.fraction < y.fraction;
    });
    return hits;
}

RaycastHit2D Physics2D::Linecast(Vector2 a, Vector2 b, int layerMask) const {
    auto hits = LinecastAll(a, b, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) const {
    for (Collider2D* collider : colliders_)
        if (Takes(*collider, layerMask) && collider->OverlapPoint(point)) return collider;
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) const {
    std::vector<Collider2D*> found;
    for (Collider2D* collider : colliders_)
        if (Takes(*collider, layerMask) && collider->OverlapPoint(point)) found.push_back(collider);
    return found;
}

}  // namespace platform

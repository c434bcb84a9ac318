#pragma once

#include "platform/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

class GameObject;

// The rectangle of a widget, in the units of its canvas: a size, a pivot (0..1 on each axis,
// the point of the rectangle that sits at the object's position) and the anchored position,
// which is the object's local position in x and y. Anchors are always the parent's centre:
// the layouts of this game are fixed-size panels, so stretching is not needed.
class RectTransform : public Component {
  public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower left corner
        bool Contains(Vector2 p) const {
            return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
        }
        constexpr bool operator==(const Rect&) const = default;
    };

    RectTransform() = default;
    explicit RectTransform(Vector2 size) : sizeDelta_(size) {}

    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size) { sizeDelta_ = size; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // The rectangle around the object's own origin, in its local (unscaled) units.
    Rect rect() const;
    // Whether a world point, seen in this object's local space, lies in the rectangle.
    bool ContainsWorldPoint(const Vector3& world) const;

    // The rectangle of `object`, added with a zero size when it has none yet.
    static RectTransform& Of(GameObject& object);

  private:
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace platform

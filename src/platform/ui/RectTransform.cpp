/*
 * Turns a widget's size and pivot into a local rectangle and tests world points against it by way
 * of the object's transform.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"

namespace platform {

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Vector3 p = transform().localPosition();
    transform().SetLocalPosition({position.x, position.y, p.z});
}

RectTransform::Rect RectTransform::rect() const {
    // A 200 by 100 widget with pivot 0.5, 0.5 gives x = -100, y = -50.
    return {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
}

bool RectTransform::ContainsWorldPoint(const Vector3& world) const {
    // Testing in local space takes in the object's own placement; z plays no part.
    Vector3 local = transform().InverseTransformPoint(world);
    return rect().Contains({local.x, local.y});
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>(Vector2{0, 0});
}

}  // namespace platform

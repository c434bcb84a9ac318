/*
 * Keeps a camera's target size equal to the rectangle of the window that shows it, checked on
 * waking and on every update.
 */
#include "platform/ui/CameraView.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void CameraView::FitCamera() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!camera || !rect) return;
    const RectTransform::Rect r = rect->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const Vector2 size{r.width, r.height};
    const auto& target = camera->targetSize();
    // Set only when no target size exists yet or either side differs.
    if (!target || target->x != size.x || target->y != size.y) camera->SetTargetSize(size);
}

}  // namespace platform

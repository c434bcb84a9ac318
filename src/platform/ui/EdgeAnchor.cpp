#include "platform/ui/EdgeAnchor.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
Vector2 CanvasSizeOf(const GameObject& object) {
    const Canvas* canvas = Canvas::Of(object);
    const CanvasScaler* scaler =
        canvas ? canvas->gameObject().GetComponent<CanvasScaler>() : nullptr;
    return scaler ? scaler->CanvasSize(Engine::Current().Get<Screen>().size())
                  : CanvasScaler::kReferenceResolution;
}
}  // namespace

void EdgeAnchor::Update() {
    if (CanvasSizeOf(gameObject()) != appliedFor_) Apply();
}

void EdgeAnchor::Apply() {
    const Vector2 canvas = CanvasSizeOf(gameObject());
    appliedFor_ = canvas;
    RectTransform& rect = RectTransform::Of(gameObject());
    const Vector2 at = rect.anchoredPosition();
    switch (edge_) {
        case Edge::Top:
            rect.SetAnchoredPosition({at.x, canvas.y / 2 - inset_});
            break;
        case Edge::Bottom:
            rect.SetAnchoredPosition({at.x, -canvas.y / 2 + inset_});
            break;
        case Edge::Fill:
            rect.SetSizeDelta({canvas.x, std::max(0.f, canvas.y - inset_ - bottom_)});
            rect.SetAnchoredPosition({at.x, (bottom_ - inset_) / 2});
            break;
    }
}

}  // namespace platform

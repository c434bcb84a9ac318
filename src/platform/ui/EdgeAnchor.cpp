/*
 * Places a widget against its canvas's edges, measured in canvas units. Apply records the screen
 * size and match it worked from, and Update compares those records with the current values to
 * decide whether to run it again.
 */
#include "platform/ui/EdgeAnchor.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void EdgeAnchor::Update() {
    // Every frame, so only a look at the screen and the scaler: the layout is redone only
    // when the screen's shape or the scaler's match changed.
    const bool matchChanged = scaler_ && scaler_->matchWidthOrHeight() != appliedMatch_;
    if (!screen_ || screen_->size() != appliedScreen_ || matchChanged) Apply();
}

void EdgeAnchor::Apply() {
    if (!screen_) screen_ = &Engine::Current().Get<Screen>();
    const Canvas* canvas = Canvas::Of(gameObject());
    scaler_ = canvas ? canvas->gameObject().GetComponent<CanvasScaler>() : nullptr;
    appliedScreen_ = screen_->size();
    appliedMatch_ = scaler_ ? scaler_->matchWidthOrHeight() : 0;
    const Vector2 size =
        scaler_ ? scaler_->CanvasSize(appliedScreen_) : CanvasScaler::kReferenceResolution;
    RectTransform& rect = RectTransform::Of(gameObject());
    const Vector2 at = rect.anchoredPosition();
    switch (edge_) {
        case Edge::Top:
            // The origin is the canvas's centre, so a height of 1280 and an inset of 100 give y =
            // 540.
            rect.SetAnchoredPosition({at.x, size.y / 2 - inset_});
            break;
        case Edge::Bottom:
            rect.SetAnchoredPosition({at.x, -size.y / 2 + inset_});
            break;
        case Edge::Fill:
            rect.SetSizeDelta({size.x, std::max(0.f, size.y - inset_ - bottom_)});
            // Uneven insets move the centre by half their difference: with a height of 1280, 100
            // off the top and 40 off the bottom, the widget is 1140 high and centred at -30, so it
            // spans -600 to 540.
            rect.SetAnchoredPosition({at.x, (bottom_ - inset_) / 2});
            break;
    }
}

}  // namespace platform

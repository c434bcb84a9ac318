/*
 * Fits the camera to the current level's holes. Every frame compares the level and the screen size
 * with those of the last fit; on a change, the holes give a padded rectangle, the rectangle gives
 * a view size and centre, and the camera takes both.
 */
#include "ui/BoardFit.h"

#include <algorithm>
#include <limits>

#include "board/Hole.h"
#include "board/Level.h"
#include "flow/GameController.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasScaler.h"

using platform::Vector2;

namespace {
// Picks the value of [lo, hi] nearest to `want`; an empty range gives its middle.
float Nearest(float want, float lo, float hi) {
    // std::clamp is undefined for lo > hi, which rounding alone can cause when the board exactly
    // fills the free area.
    if (lo > hi) return (lo + hi) / 2;
    return std::clamp(want, lo, hi);
}
}  // namespace

BoardFit::Bounds BoardFit::BoundsOf(const Level& level) {
    constexpr float kBig = std::numeric_limits<float>::max();
    // Starts inside out, so the first hole sets all four sides.
    Bounds b{kBig, kBig, -kBig, -kBig};
    for (const Hole* hole : level.listHoles) {
        if (!hole) continue;
        const platform::Vector3 p = hole->transform().position();
        b.minX = std::min(b.minX, p.x - kSideRoom);
        b.maxX = std::max(b.maxX, p.x + kSideRoom);
        b.minY = std::min(b.minY, p.y - kRoomBelow);
        b.maxY = std::max(b.maxY, p.y + kRoomAbove);
    }
    // Still inside out means no hole was found; the result is then an empty rectangle at the
    // origin.
    if (b.minX > b.maxX) return {};
    return b;
}

BoardFit::View BoardFit::Fit(const Bounds& b, float aspect, float barFraction) {
    const float free = std::clamp(1 - barFraction, 0.1f, 1.f);
    const float width = b.maxX - b.minX, height = b.maxY - b.minY;
    float size = platform::Camera::kDefaultOrthographicSize;
    // The largest need wins. With aspect 0.5, a bar of 0.1 and a board 7 wide and 14.4 high,
    // height asks for 14.4 / 1.8 = 8 and width for 7 / 1 = 7.
    size = std::max({size, height / (2 * free), width / (2 * aspect)});
    const float halfWidth = size * aspect;
    const float bar = 2 * size * barFraction;
    View view;
    view.orthographicSize = size;
    // The free area runs from the screen's bottom edge (y - size) up to the bar's lower
    // edge (y + size - bar); the camera stays as near its home at the origin as it can.
    view.centre.x = Nearest(0, b.maxX - halfWidth, b.minX + halfWidth);
    // For that board centred on the origin, size 8 gives a bar of 1.6 and both limits are 0.8, so
    // the camera moves up by 0.8.
    view.centre.y = Nearest(0, b.maxY - size + bar, b.minY + size);
    return view;
}

void BoardFit::Update() {
    Refit();
}

void BoardFit::Refit() {
    const GameController* game = GameController::instance;
    const Level* level = game ? game->currentLevel : nullptr;
    if (!screen_) screen_ = &platform::Engine::Current().Get<platform::Screen>();
    if (level == fittedLevel_ && screen_->size() == fittedScreen_) return;
    Apply();
}

void BoardFit::Apply() {
    const GameController* game = GameController::instance;
    fittedLevel_ = game ? game->currentLevel : nullptr;
    fittedScreen_ = platform::Engine::Current().Get<platform::Screen>().size();
    if (!camera) return;
    View view;
    if (fittedLevel_) {
        const float scale = scaler ? scaler->ScaleFactor(fittedScreen_) : 1;
        // Canvas units times scale give pixels: 150 units at scale 1 on a screen 1500 high are 0.1
        // of it.
        const float barFraction = topReserved * scale / fittedScreen_.y;
        view = Fit(BoundsOf(*fittedLevel_), fittedScreen_.x / fittedScreen_.y, barFraction);
    }
    camera->SetOrthographicSize(view.orthographicSize);
    const platform::Vector3 at = camera->transform().position();
    camera->transform().SetPosition({view.centre.x, view.centre.y, at.z});
}

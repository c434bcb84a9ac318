/*
 * Works out how many screen pixels one canvas unit covers, and from that the canvas size.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/render/Screen.h"

namespace platform {

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.f, 1.f);
}

float CanvasScaler::ScaleFactor(Vector2 screenSize) const {
    // Keeps the logarithms finite, and CanvasSize from dividing by zero.
    if (screenSize.x <= 0 || screenSize.y <= 0 || reference_.x <= 0 || reference_.y <= 0) return 1;
    float byWidth = std::log2(screenSize.x / reference_.x);
    float byHeight = std::log2(screenSize.y / reference_.y);
    // A 1440 x 1280 screen against 720 x 1280 has logs 1 and 0: match 0 gives 2, match 1 gives 1,
    // and 0.5 gives about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match_);
}

Vector2 CanvasScaler::CanvasSize(Vector2 screenSize) const {
    float scale = ScaleFactor(screenSize);
    return {screenSize.x / scale, screenSize.y / scale};
}

float CanvasScaler::scaleFactor() const {
    return ScaleFactor(Engine::Current().Get<Screen>().size());
}

}  // namespace platform

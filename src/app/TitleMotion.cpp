/*
 * Start records the resting height and the time, and Update derives scale and height from them
 * afresh each frame, so no error builds up.
 */
#include "app/TitleMotion.h"

#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"

void TitleMotion::Start() {
    restY_ = transform().localPosition().y;
    startTime_ = platform::Engine::Current().time().time();
}

void TitleMotion::Update() {
    const double t = platform::Engine::Current().time().time() - startTime_;
    const float phase = static_cast<float>(2 * std::numbers::pi * t / period);
    const float scale = 1 + swell * (0.5f + 0.5f * std::sin(phase));
    transform().SetLocalScale({scale, scale, 1});
    platform::Vector3 at = transform().localPosition();
    // Half the phase makes one float last two breaths, 5.2 s by default.
    at.y = restY_ + lift * std::sin(phase * 0.5f);
    transform().SetLocalPosition(at);
}

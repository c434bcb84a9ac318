#include "specials/TapGesture.h"

#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

// The parts of one tap, in seconds: in, held down, out, at rest.
constexpr double kIn = 0.35, kHold = 0.15, kOut = 0.3;

float Smooth(double t) {
    return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * t));
}

}  // namespace

float TapGesture::PressAt(double seconds) {
    const double t = std::fmod(std::max(seconds, 0.0), static_cast<double>(kPeriod));
    if (t < kIn) return Smooth(t / kIn);
    if (t < kIn + kHold) return 1;
    if (t < kIn + kHold + kOut) return 1 - Smooth((t - kIn - kHold) / kOut);
    return 0;
}

void TapGesture::OnEnable() {
    // Each showing starts with the finger lifted.
    startTime_ = platform::Engine::Current().time().time();
}

void TapGesture::OnDisable() {
    Apply(0);
}

void TapGesture::Update() {
    Apply(PressAt(platform::Engine::Current().time().time() - startTime_));
}

void TapGesture::Apply(float pressed) {
    platform::Transform& hand = transform();
    // Moved or resized by someone else since our last step: that is the new resting hand.
    if (hand.localPosition() != placed_) pressedPlace_ = 0;
    if (hand.localScale() != sized_) pressedSize_ = 0;
    hand.SetLocalPosition(hand.localPosition() + press * (pressed - pressedPlace_));
    const float before = 1 - squeeze * pressedSize_, after = 1 - squeeze * pressed;
    hand.SetLocalScale(hand.localScale() * (after / before));
    pressedPlace_ = pressedSize_ = pressed;
    placed_ = hand.localPosition();
    sized_ = hand.localScale();
}

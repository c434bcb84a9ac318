#include "platform/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace platform {

void ParticleSystem::Play() {
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    pending_ = 0;
    emitted_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
    playing_ = !ages_.empty();
}

void ParticleSystem::Clear() {
    ages_.clear();
    if (!emitting_) playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

void ParticleSystem::Update() {
    Time& time = Engine::Current().time();
    Simulate(useUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        ages_.push_back(0);
        ++emitted_;
    }
}

void ParticleSystem::Age(float seconds) {
    for (float& age : ages_) age += seconds;
    std::erase_if(ages_, [this](float age) { return age >= startLifetime; });
}

void ParticleSystem::Simulate(float seconds) {
    if (!playing_ || seconds <= 0) return;
    Age(seconds);
    if (emitting_) {
        // Split the step at the cycle's end so that a looping system bursts on time and a
        // one-shot system emits exactly duration x rate particles.
        // Frame steps of 1/60 s do not add up exactly; a hair of slack keeps the counts whole.
        constexpr double kSlack = 1e-6;
        double left = seconds;
        while (left > 0 && emitting_) {
            double step = std::min(left, std::max(0.0, duration - cycleTime_));
            pending_ += step * emissionRate;
            int whole = static_cast<int>(std::floor(pending_ + kSlack));
            pending_ = std::max(0.0, pending_ - whole);
            Emit(whole);
            cycleTime_ += step;
            left -= step;
            if (cycleTime_ + kSlack >= duration) {
                if (looping && duration > 0) {
                    cycleTime_ = 0;
                    Emit(burstCount);
                } else {
                    emitting_ = false;
                }
            }
            if (step <= 0 && emitting_) break;
        }
    }
    if (!emitting_ && ages_.empty()) playing_ = false;
}

}  // namespace platform

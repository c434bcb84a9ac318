#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

// A simple emitter for celebration effects: a burst when it starts, then a steady rate for
// `duration` seconds (again and again when looping). Particles live `startLifetime` seconds.
// The look is the renderer's business; what the game and its tests see is whether it plays
// and how many particles it has put out. A system whose object is switched on plays by itself
// when playOnAwake is set; switching the object off stops and clears it.
class ParticleSystem : public Component {
  public:
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    float emissionRate = 20;  // particles per second
    int burstCount = 10;      // particles at the start of each cycle
    float startLifetime = 1;
    int maxParticles = 200;
    bool useUnscaledTime = false;

    void Play();
    // Stops putting out particles; the living ones fade on unless `clear` is set.
    void Stop(bool clear = false);
    void Clear();

    // Emitting, or ended but with particles still alive.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(ages_.size()); }
    // Seconds each living particle has lived, oldest first (what the renderer draws from).
    const std::vector<float>& particleAges() const { return ages_; }
    // Particles put out since the last Play.
    uint64_t emittedCount() const { return emitted_; }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(cycleTime_); }

    // Advances by `seconds`; the engine calls it each frame through Update.
    void Simulate(float seconds);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Emit(int count);
    void Age(float seconds);

    std::vector<float> ages_;
    bool playing_ = false;
    bool emitting_ = false;
    double cycleTime_ = 0;
    double pending_ = 0;
    uint64_t emitted_ = 0;
};

}  // namespace platform

#pragma once

#include <functional>

#include "platform/Engine.h"

namespace platform {

// The engine with no window, no audio device and an in-memory store, advancing in fixed
// frames of 1/60 s. Tests, the simulator and the solver run on it, far faster than real time.
// Its wall clock follows the frames too, so that anything timed by the clock stays exact.
class HeadlessApp {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    HeadlessApp();

    Engine& engine() { return engine_; }
    Scene& scene() { return engine_.scene(); }
    Time& time() { return engine_.time(); }
    Log& log() { return engine_.log(); }

    void RunFrame() { engine_.Step(kFrame); }
    void RunFrames(int count);
    // Runs whole frames until at least `seconds` of unscaled time have passed.
    void RunSeconds(double seconds);
    // Runs frames until the condition holds (checked before each frame) or maxSeconds pass;
    // returns whether it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);

  private:
    Engine engine_;
    Time::Clock::time_point epoch_;
};

}  // namespace platform

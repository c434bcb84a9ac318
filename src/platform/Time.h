#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

// Frame time of the running engine. Game time is scaled by timeScale; the wall clock is the
// device's date and time (settable, so that tests and the headless backend stay exact).
class Time {
  public:
    using Clock = std::chrono::system_clock;
    using WallClock = std::function<Clock::time_point()>;

    float deltaTime() const { return static_cast<float>(scaledDelta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    double scaledDeltaPrecise() const { return scaledDelta_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    uint64_t frameCount() const { return frame_; }

    Clock::time_point Now() const { return wallClock_ ? wallClock_() : Clock::now(); }
    void SetWallClock(WallClock clock) { wallClock_ = std::move(clock); }

    // Called once per frame by the engine.
    void BeginFrame(double unscaledDelta) {
        ++frame_;
        unscaledDelta_ = unscaledDelta;
        scaledDelta_ = unscaledDelta * timeScale_;
        time_ += scaledDelta_;
        unscaledTime_ += unscaledDelta;
    }

  private:
    double scaledDelta_ = 0;
    double unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    uint64_t frame_ = 0;
    WallClock wallClock_;
};

}  // namespace platform

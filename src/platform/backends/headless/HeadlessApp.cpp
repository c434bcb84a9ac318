/*
 * Turns spans of time into whole engine frames and ties the wall clock to the engine's unscaled
 * time, so the same run gives the same timestamps.
 */
#include "platform/backends/headless/HeadlessApp.h"

#include <cmath>

namespace platform {

HeadlessApp::HeadlessApp() : epoch_(Time::Clock::time_point{} + std::chrono::hours(24 * 365 * 50)) {
    engine_.time().SetWallClock([this] {
        auto offset = std::chrono::duration<double>(engine_.time().unscaledTime());
        return epoch_ + std::chrono::duration_cast<Time::Clock::duration>(offset);
    });
}

void HeadlessApp::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void HeadlessApp::RunSeconds(double seconds) {
    // The small subtraction absorbs rounding: a quotient a hair above 6 still gives 6 frames,
    // while 0.11 s (6.6) gives 7.
    int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
    RunFrames(frames);
}

bool HeadlessApp::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    int frames = static_cast<int>(std::ceil(maxSeconds / kFrame - 1e-6));
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        RunFrame();
    }
    // Counts a condition met by the last frame, or checked with no frames to run.
    return condition();
}

}  // namespace platform

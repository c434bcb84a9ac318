#pragma once

namespace platform {

// The fixed order of one engine frame. Services hook the phases they need; component updates,
// sequences and destroys are run by the engine itself between them.
enum class FramePhase {
    Input,      // before updates: touch and mouse state for this frame
    Tweens,     // after updates and timed sequences
    Animation,  // skeleton animations
    Render,     // drawing (nothing on the headless backend)
};

}  // namespace platform

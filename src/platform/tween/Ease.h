#pragma once

namespace platform {

// How a tween's progress bends over its duration. A tween that names no ease gets OutQuad:
// quick at first, settling gently on its target.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InBack,   // pulls back a little before it goes (the screen fade's cover)
    OutBack,  // overshoots and settles (pop-ins, the screen fade's uncover)
    OutBounce,
};

// The eased progress for t in 0..1 (clamped). 0 and 1 map exactly to 0 and 1, so that a tween
// that ends sits exactly on its target.
float EaseValue(Ease ease, float t);

}  // namespace platform

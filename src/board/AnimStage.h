#pragma once

#include <cstdint>

// What an actor is animating right now.
enum class AnimStage : int32_t {
    Idle = 0,
    Attack = 1,
    Moving = 2,
};

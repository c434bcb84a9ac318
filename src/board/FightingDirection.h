#pragma once

#include <cstdint>

// The side from which the hero comes at a hole.
enum class FightingDirection : int32_t {
    Left = 0,
    Right = 1,
};

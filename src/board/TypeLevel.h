#pragma once

#include <cstdint>

// The kind of a level; a boss level plays its own music.
enum class TypeLevel : int32_t {
    Normal = 0,
    Boss = 1,
};

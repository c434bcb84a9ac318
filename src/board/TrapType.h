#pragma once

#include <cstdint>

// The kind of a trap; it decides how much power the trap takes and how it strikes. The values
// are stored in level files, so they never change.
enum class TrapType : int32_t {
    PunjiStick = 0,
    WaterHole = 1,
    Wolf = 2,
    PricklySphere = 3,
    Stone = 4,
    Wall = 5,
    Teleport = 6,
};

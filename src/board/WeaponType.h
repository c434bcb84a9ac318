#pragma once

#include <cstdint>

// The weapon an actor carries. An enemy with NoneWeapon is an ally that joins the hero instead
// of fighting him. The values are stored in level files, so they never change.
enum class WeaponType : int32_t {
    Sword = 0,
    Archery = 1,
    Spear = 2,
    Mace = 3,
    Shield = 4,
    SwordShield = 5,
    NoneWeapon = 6,
};

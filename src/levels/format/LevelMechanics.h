#pragma once

// What a player has to understand to play a level: the pieces and rules beyond the plain walk,
// fights and the princess that every level has. The curriculum test and the level report use
// it to tell which level brings in what.

#include <set>
#include <string_view>

#include "levels/format/LevelData.h"

namespace levels::format {

enum class Mechanic {
    Ally,
    Groups,  // a group of two or more figures, on either side
    WaterHole,
    PunjiStick,
    DangerZone,  // an enemy or boss that comes out at a hero crossing its outline
    OneTapOneFight,
    Wolf,
    Teleport,
    Dark,
    FadingPart,
    Boss,
    Stone,
    BlockWeapon,
    WeaponSwap,
    Wall,
    PricklySphere,
    WolfStatue,  // a trap of the wolf kind: looks like a wolf, costs nothing
    DeadPortal,  // a trap of the teleport kind: a portal that carries nobody
};

class LevelMechanics {
  public:
    static std::set<Mechanic> Of(const LevelData& level);
    static std::string_view Name(Mechanic mechanic);
};

}  // namespace levels::format

#pragma once

#include <vector>

#include "board/FightingDirection.h"
#include "platform/scene/Component.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class Attackable;
class HoleSlot;

// A place on the board. It knows its standing slots, its occupant, where the hero may walk
// next, and whether anything is left to fight in it. Figures that enter are arranged on the
// slots: one pattern when a group takes the hole over, another while two groups fight.
//
// The fields are plain so that the level loader can fill them.
class Hole : public platform::Component {
  public:
    // Standing slots by index 0..8; only their world positions are read.
    std::vector<HoleSlot*> listSlot;
    // The occupant (enemy, ally, boss, wolf, princess or trap); null for an empty hole.
    Attackable* enemyAttackable = nullptr;
    // When a fight starts here, the occupant's figures first step to their fight slots.
    bool placeWhenAttack = true;
    // Only an archer can attack into this hole.
    bool blockWeapon = false;
    // How many objects the last general arrangement placed.
    int totalObj = 0;
    // The side the hero comes from; the level writes it when he sets off.
    FightingDirection fightingDirection = FightingDirection::Left;
    // Nothing (left) to fight: the hero walks through, and it cannot be tapped as a target.
    bool passing = false;
    // Holes reachable in one step from here. One-way: a two-way passage is listed in both.
    std::vector<Hole*> connections;
};

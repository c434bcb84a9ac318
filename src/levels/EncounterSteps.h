#pragma once

#include "platform/Vector3.h"
#include "platform/sequence/Sequence.h"

class Charactor;
class Level;

// Steps of an encounter that both level variants play the same way.
class EncounterSteps {
  public:
    static constexpr float kWalkSpeed = 3.5f;  // world units per second

    // Distance in the board's plane; the depth of either point does not count.
    static float Distance2D(platform::Vector3 a, platform::Vector3 b);

    // Every win hole of the level has been cleared.
    static bool AllWinHolesCleared(const Level& level);

    // The fallen hero's death effect, at his place or half a unit to its left.
    static void PlayDieEffect(Level& level, bool besideHero);

    // A spike or a stone strikes twice, one fight swing apart: half its share (rounded down)
    // with the first, the rest with the second, so that the hero loses exactly `total`. Both
    // swings are timed from the first, so that frame rounding does not add up.
    static platform::Sequence IETrapSwings(Charactor* hero, int total);
};

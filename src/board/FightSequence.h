#pragma once

#include <vector>

#include "board/FightRule.h"
#include "platform/sequence/Sequence.h"

class Level;
class Enemy;
namespace platform {
class SkeletonView;
}

// The timed sequences that play a fight out once FightRule has decided it: the power count
// that moves both numbers swing by swing and lands exactly on the result, the hit effects of
// a fight and the hit effects of a trap. They belong to the level and die with it.
class FightSequence {
  public:
    using Fight = FightRule::Fight;
    struct Powers {
        int hero = 0;
        int enemy = 0;
        bool operator==(const Powers&) const = default;
    };

    // The powers after swing k (0-based) given the powers before it and the hero's power at
    // the start. The last swing sets the exact totals so that integer division leaves no
    // remainder behind; powers never go below 0.
    static Powers Swing(const Fight& fight, int k, int heroStart, Powers now);

    // Plays the swings on the hero's and the enemy's power numbers: swing k lands k + 1 swing
    // times after the start, measured from the start so that the waits do not drift.
    static platform::Sequence IEAttackHealth(Level& level, Fight fight, Enemy* enemy);

    // Hit effects: an ordinary fight flashes at 0.5 s and 1.2 s; the boss fight, played at
    // 1.5 times the speed, flashes four times.
    static platform::Sequence IEFightingAnim(Level& level,
                                             std::vector<platform::SkeletonView*> listEnemySkeleton,
                                             int fightingCount, bool charactorAttack);
    // Hit effects of a trap: two flashes on the hero, 0.6 s apart.
    static platform::Sequence IEFightingAnimTrap(Level& level);
};

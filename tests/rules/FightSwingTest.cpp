#include <gtest/gtest.h>

#include <vector>

#include "board/FightSequence.h"

namespace {

using Powers = FightSequence::Powers;

struct SwingCase {
    const char* name;
    int hero, enemy, n;
    bool charactorAttack;
    std::vector<Powers> afterEachSwing;
};

// The caller's decision, as the walk and the counter-attack make it.
FightSequence::Fight Decide(int hero, int enemy, int n, bool charactorAttack) {
    FightSequence::Fight f;
    f.fightingCount = n;
    f.enemyDead = charactorAttack && enemy < hero;
    f.damage = f.enemyDead ? enemy / n : hero / n;
    f.charactorDamage = hero / n;
    f.initialHealth = enemy;
    f.charactorAttack = charactorAttack;
    f.time = n == 4 ? 0.578f : 0.867f;
    return f;
}

class FightSwings : public ::testing::TestWithParam<SwingCase> {};

TEST_P(FightSwings, LabelsMoveSwingBySwingAndLandOnTheOutcome) {
    const SwingCase& c = GetParam();
    const auto fight = Decide(c.hero, c.enemy, c.n, c.charactorAttack);
    Powers now{c.hero, c.enemy};
    ASSERT_EQ(static_cast<int>(c.afterEachSwing.size()), c.n);
    for (int k = 0; k < c.n; ++k) {
        now = FightSequence::Swing(fight, k, c.hero, now);
        EXPECT_EQ(now, c.afterEachSwing[k]) << c.name << " swing " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FightSwings,
    ::testing::Values(
        SwingCase{"HeroSevenBeatsFive", 7, 5, 2, true, {{9, 3}, {12, 0}}},
        SwingCase{"EqualFiveBothFall", 5, 5, 2, true, {{3, 3}, {0, 0}}},
        SwingCase{"HeroTenLosesToTwenty", 10, 20, 2, true, {{5, 15}, {0, 10}}},
        SwingCase{"BossThirtyBeatsTwenty", 30, 20, 4, true, {{30, 15}, {30, 10}, {30, 5}, {30, 0}}},
        SwingCase{"BossFortyBeatsTen", 10, 40, 4, true, {{8, 40}, {6, 40}, {4, 40}, {0, 40}}},
        // Seven into 3-power steps leaves a remainder the last swing must not keep.
        SwingCase{"OddPowersLeaveNoRemainder", 9, 7, 2, true, {{12, 4}, {16, 0}}},
        // A hero who cannot strike into a blocked hole keeps what the enemy leaves him.
        SwingCase{"HeroWhoCannotStrikeKeepsTheRest", 12, 5, 2, false, {{6, 5}, {7, 5}}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

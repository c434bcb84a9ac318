#include <gtest/gtest.h>

#include <vector>

#include "board/FightRule.h"
#include "board/FightSequence.h"

namespace {

using Powers = FightSequence::Powers;

struct SwingCase {
    const char* name;
    int hero, enemy, n;
    bool charactorAttack;
    std::vector<Powers> afterEachSwing;
};

// The decision the walk and the counter-attack play out; four swings are the boss's.
FightRule::Fight Decide(int hero, int enemy, int n, bool charactorAttack) {
    const FightRule::Fight f = FightRule::Decide({hero, enemy, n == 4, charactorAttack});
    EXPECT_EQ(f.fightingCount, n);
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

// Who falls, for every kind of meeting the board has.
struct DecisionCase {
    const char* name;
    FightRule::Encounter meeting;
    int swings;
    float swingTime;
    int damage;
    bool enemyFalls, bothFall;
};

class FightDecision : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(FightDecision, DecidesTheSwingsTheDamageAndWhoFalls) {
    const DecisionCase& c = GetParam();
    const FightRule::Fight f = FightRule::Decide(c.meeting);
    EXPECT_EQ(f.fightingCount, c.swings) << c.name;
    EXPECT_FLOAT_EQ(f.time, c.swingTime) << c.name;
    EXPECT_EQ(f.damage, c.damage) << c.name;
    EXPECT_EQ(f.charactorDamage, c.meeting.heroPower / c.swings) << c.name;
    EXPECT_EQ(f.initialHealth, c.meeting.enemyPower) << c.name;
    EXPECT_EQ(f.charactorAttack, c.meeting.heroStrikes) << c.name;
    EXPECT_EQ(f.enemyDead, c.enemyFalls) << c.name;
    EXPECT_EQ(f.heroFalls(), !c.enemyFalls) << c.name;
    EXPECT_EQ(f.bothFall, c.bothFall) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Meetings, FightDecision,
    ::testing::Values(
        DecisionCase{"StrongerHeroWins", {7, 5}, 2, 0.867f, 2, true, false},
        DecisionCase{"EqualPowersBothFall", {5, 5}, 2, 0.867f, 2, false, true},
        DecisionCase{"WeakerHeroFalls", {10, 20}, 2, 0.867f, 5, false, false},
        DecisionCase{"BossHasFourQuickSwings", {30, 20, true}, 4, 0.578f, 5, true, false},
        DecisionCase{"BossBeatsAWeakerHero", {10, 40, true}, 4, 0.578f, 2, false, false},
        // A hero who cannot strike into a blocked hole loses even to a weaker enemy.
        DecisionCase{"HeroWhoCannotStrikeFalls", {12, 5, false, false}, 2, 0.867f, 6, false, false},
        DecisionCase{
            "HeroWhoCannotStrikeFallsWithAnEqual", {5, 5, false, false}, 2, 0.867f, 2, false, true},
        // An ally is always won, whatever its power.
        DecisionCase{"AllyIsAlwaysWon", {10, 15, false, true, true}, 2, 0.867f, 7, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

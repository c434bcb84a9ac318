/*
 * Plays whole fights on a board and checks, frame by frame, when the powers of hero and enemy
 * change and what they change to. FightRule::Decide works out the fight, AttackHealth starts it,
 * and the test then steps the app to one frame before a swing is due, and one frame further.
 * SwingFrame supplies the due frames, so timing and amounts are checked together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/Boss.h"
#include "board/FightRule.h"
#include "rules/RulesBoard.h"

namespace {

using rulestest::RulesBoard;

// afterEachSwing holds {hero, enemy} after each swing and needs four pairs for a boss and two
// otherwise, because the test indexes it by swing.
struct FightCase {
    const char* name;
    int hero, enemy;
    bool boss;
    std::vector<std::pair<int, int>> afterEachSwing;
};

// The frame (counted from the call) in which swing k lands: the first frame at which k + 1
// swing times have passed.
int SwingFrame(int k, float swingTime) {
    // The whole time since the call is rounded up once, so rounding does not pile up from swing to
    // swing. The small subtraction keeps floating-point noise on an exact frame from pushing the
    // result one frame later.
    return static_cast<int>(std::ceil((k + 1) * double(swingTime) * 60.0 - 1e-6));
}

class Fight : public ::testing::TestWithParam<FightCase> {};

TEST_P(Fight, LabelsChangeAtEachSwingToTheFrame) {
    const FightCase& c = GetParam();
    RulesBoard board(c.hero);
    Hole& hole = board.AddHole("h1", {2, 0, 0});
    Enemy& enemy = c.boss ? static_cast<Enemy&>(board.AddEnemy<Boss>(hole, c.enemy))
                          : board.AddEnemy(hole, c.enemy);
    board.Begin();

    const int n = c.boss ? 4 : 2;
    const float swing = c.boss ? FightRule::kBossSwingTime : 0.867f;
    const FightRule::Fight fight = FightRule::Decide({c.hero, c.enemy, c.boss});
    // The loop takes its frame schedule and table index from n and swing, so a fight decided
    // differently has to stop the test here.
    ASSERT_EQ(fight.fightingCount, n);
    ASSERT_FLOAT_EQ(fight.time, swing);
    board.level->AttackHealth(fight, &enemy);

    int frame = 0;
    std::pair<int, int> shown{c.hero, c.enemy};
    for (int k = 0; k < n; ++k) {
        const int due = SwingFrame(k, swing);
        // Stops one frame short of the swing. For an ordinary fight that is 52 frames, then 1,
        // then 105 - 53 - 1 = 51, then 1.
        board.app.RunFrames(due - frame - 1);
        EXPECT_EQ(board.hero->Health(), shown.first) << c.name << ": swing " << k << " early";
        EXPECT_EQ(enemy.Health(), shown.second) << c.name << ": swing " << k << " early";
        board.app.RunFrame();
        frame = due;
        shown = c.afterEachSwing[k];
        EXPECT_EQ(board.hero->Health(), shown.first) << c.name << ": swing " << k;
        EXPECT_EQ(enemy.Health(), shown.second) << c.name << ": swing " << k;
        // The label has to change in the same frame as the number it shows.
        EXPECT_EQ(board.hero->healthText->text(), std::to_string(shown.first));
        EXPECT_EQ(enemy.healthText->text(), std::to_string(shown.second));
    }
    // Nothing moves after the last swing.
    board.app.RunSeconds(2);
    EXPECT_EQ(board.hero->Health(), shown.first);
    EXPECT_EQ(enemy.Health(), shown.second);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, Fight,
    ::testing::Values(
        FightCase{"HeroSevenBeatsFiveInTwoSwings", 7, 5, false, {{9, 3}, {12, 0}}},
        FightCase{"EqualFivesBothFall", 5, 5, false, {{3, 3}, {0, 0}}},
        FightCase{"HeroTenFallsToTwenty", 10, 20, false, {{5, 15}, {0, 10}}},
        FightCase{"HeroThirtyBeatsBossTwentyAndKeepsHisPower",
                  30,
                  20,
                  true,
                  {{30, 15}, {30, 10}, {30, 5}, {30, 0}}},
        FightCase{"HeroTenFallsToBossForty", 10, 40, true, {{8, 40}, {6, 40}, {4, 40}, {0, 40}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Fight, SwingTimesAreOrdinaryAndBossPaced) {
    // 0.867 s lands in frame 53 of 1/60 s and two swings in 105; the boss's 0.578 s in 35
    // and four in 139: every swing within one frame of its nominal time.
    EXPECT_EQ(SwingFrame(0, 0.867f), 53);
    EXPECT_EQ(SwingFrame(1, 0.867f), 105);
    EXPECT_EQ(SwingFrame(0, FightRule::kBossSwingTime), 35);
    // 4 * 0.578 * 60 = 138.72 gives 139; rounding each swing up by itself would give 4 * 35 = 140.
    EXPECT_EQ(SwingFrame(3, FightRule::kBossSwingTime), 139);
}

}  // namespace

// The one-tap-one-fight level: the straight move, the trap on the way and the fight in the
// tapped hole.

#include <gtest/gtest.h>

#include "actors/Boss.h"
#include "levels/Level1_2.h"
#include "levels/VariantBoard.h"

using platform::Vector3;
using variantstest::VariantBoard;

namespace {

// One frame plus a little for rounding, as a condition is seen only at the end of a frame.
constexpr double kOneFrame = 1.0 / 60.0 + 1e-6;

using Board = VariantBoard<Level1_2>;

// The hero in h0; the hole to tap, h1, one second's walk to the right. No passages: this
// variant walks straight.
struct Straight {
    explicit Straight(int heroHealth) : b(heroHealth) {}
    Board b;
    Hole& h0 = b.AddHole("h0", {0, 0, 0});
    Hole& h1 = b.AddHole("h1", {3.5f, 0, 0});

    // Begins the level and taps in one go, so occupants, traps and win holes must be set up before
    // it. A test that needs frames between the start and the tap has to make these calls itself.
    void Go() {
        b.PutHeroAt(h0);
        b.Begin();
        b.Press(&h1);
    }
    // Engine time in seconds; tests subtract two readings to time a stretch.
    double Now() { return b.app.engine().time().time(); }
};

TEST(Level1_2, AllyOfFifteenIsFoughtIntoATenAndLeavesOneFigureOfTwentyFive) {
    Straight s(10);
    Enemy& ally = s.b.AddEnemy(s.h1, 15, WeaponType::NoneWeapon);
    // A win hole that is never cleared keeps the level from being won when the ally joins.
    s.b.level->listWinHole = {&s.b.AddHole("later", {0, 5, 0})};
    s.Go();
    // He arrives at 1.0 and the fight starts at 1.25, so at 1.3 no swing of 0.867 seconds can be
    // over. The counts of 2 are thus set at the start of the fight and are not a tally of finished
    // swings.
    s.b.app.RunSeconds(1.3);
    // Both sides swing twice, like any fight.
    EXPECT_EQ(s.b.hero->fightingCount, 2);
    EXPECT_EQ(ally.fightingCount, 2);
    s.b.app.RunSeconds(3);
    EXPECT_EQ(s.b.hero->Health(), 25);
    // The power is added, 10 + 15 = 25, but no second figure joins. In Level1_1 an ally does bring
    // one.
    EXPECT_EQ(s.b.hero->totalCharactor, 1);
    EXPECT_TRUE(ally.isLose);
    EXPECT_TRUE(s.h1.passing);
    EXPECT_FALSE(s.b.level->moving);
    EXPECT_EQ(s.b.hero->hole, &s.h1);
}

TEST(Level1_2, FightBeginsAQuarterSecondAfterArrivalAndTakesTwoSwings) {
    Straight s(10);
    Enemy& enemy = s.b.AddEnemy(s.h1, 4);
    s.b.level->listWinHole = {&s.h1};
    s.Go();
    const double tapped = s.Now();
    // This level raises no OnMoveToHole, so arrival is read from the position, with a small margin
    // for float rounding. Counted from the tap, he arrives at 1.0, the enemy is beaten at 2.984
    // and the level is free again at 3.234.
    s.b.app.RunUntil([&] { return s.b.hero->transform().position().x >= 3.5f - 1e-4f; }, 3);
    EXPECT_NEAR(s.Now() - tapped, 1.0, kOneFrame);
    s.b.app.RunUntil([&] { return enemy.Health() == 0; }, 4);
    EXPECT_NEAR(s.Now() - tapped, 1.0 + 0.25 + 2 * 0.867, 2 * kOneFrame);
    s.b.app.RunUntil([&] { return !s.b.level->moving; }, 2);
    EXPECT_NEAR(s.Now() - tapped, 1.0 + 0.25 + 2 * 0.867 + 0.25, 2 * kOneFrame);
    EXPECT_EQ(s.b.hero->Health(), 14);
}

TEST(Level1_2, BossFightHasFourSwings) {
    Straight s(5);
    Boss& boss = s.b.AddEnemy<Boss>(s.h1, 4);
    s.Go();
    s.b.app.RunUntil([&] { return s.b.hero->transform().position().x >= 3.5f - 1e-4f; }, 3);
    const double arrived = s.Now();
    s.b.app.RunUntil([&] { return boss.Health() == 0; }, 4);
    EXPECT_NEAR(s.Now() - arrived, 0.25 + 4 * 0.578, 2 * kOneFrame);
    s.b.app.RunSeconds(1);
    EXPECT_EQ(s.b.hero->Health(), 5);
    EXPECT_TRUE(s.b.level->isWin);  // no win holes: the first won fight wins
}

// The unnamed namespace keeps this type apart from the FightCase of Level1_1FightTest.cpp, which
// has other fields. Two different global types of one name in the same program would break the one
// definition rule.
struct FightCase {
    int hero;
    int enemy;
    bool heroWins;
    float dieOffset;
};

class Level1_2Fight : public testing::TestWithParam<FightCase> {};

// A tie counts as a loss. The die effect then appears at the hero's own x; when the stronger enemy
// stays standing it is 0.5 to the left of him.
TEST_P(Level1_2Fight, StrictlyGreaterPowerWins) {
    const FightCase c = GetParam();
    Straight s(c.hero);
    s.b.AddEnemy(s.h1, c.enemy);
    s.Go();
    s.b.app.RunSeconds(5);
    EXPECT_EQ(s.b.level->isWin, c.heroWins);
    EXPECT_EQ(s.b.level->isLose, !c.heroWins);
    EXPECT_FALSE(s.b.level->moving);
    EXPECT_EQ(s.b.screens.Count(c.heroWins ? "complete" : "fail"), 1);
    if (c.heroWins) return;
    EXPECT_FLOAT_EQ(s.b.level->dieSkeleton->transform().position().x,
                    s.b.hero->transform().position().x + c.dieOffset);
}

INSTANTIATE_TEST_SUITE_P(Powers, Level1_2Fight,
                         testing::Values(FightCase{10, 9, true, 0}, FightCase{10, 10, false, 0},
                                         FightCase{10, 11, false, -0.5f}));

// The same sword loses at a blocked hole in Level1_1. Here `blockWeapon` changes nothing: 10 beats
// 5 and the hero ends with 15.
TEST(Level1_2, BlockedHoleIsFoughtNormallyByAnyWeapon) {
    Straight s(10);
    s.b.hero->weaponType = WeaponType::Sword;
    s.b.AddEnemy(s.h1, 5, WeaponType::Shield);
    s.h1.blockWeapon = true;
    s.Go();
    s.b.app.RunSeconds(5);
    EXPECT_TRUE(s.b.level->isWin);
    EXPECT_EQ(s.b.hero->Health(), 15);
}

struct WinCheckCase {
    const char* name;
    // A selector, not a count: 2 lists a single hole and 3 lists two.
    int winHoles;  // 0: none; 1: the tapped hole; 2: another cleared hole; 3: another to clear
    bool wins;
};

class Level1_2WinCheck : public testing::TestWithParam<WinCheckCase> {};

// The fight itself marks the tapped hole as cleared, so beating the occupant of the last win
// hole wins.
TEST_P(Level1_2WinCheck, WinsOnceNoWinHoleIsLeftToClear) {
    Straight s(10);
    s.b.AddEnemy(s.h1, 3);
    // Both extra holes are on the board in every case, so the cases differ only in the win list.
    Hole& cleared = s.b.AddHole("cleared", {0, 5, 0});
    cleared.passing = true;
    Hole& toClear = s.b.AddHole("toClear", {0, -5, 0});
    s.b.AddEnemy(toClear, 1);
    if (GetParam().winHoles == 1) s.b.level->listWinHole = {&s.h1};
    if (GetParam().winHoles == 2) s.b.level->listWinHole = {&cleared};
    // Beating the occupant of h1 clears that hole, but `toClear` still has its enemy, so the level
    // goes on.
    if (GetParam().winHoles == 3) s.b.level->listWinHole = {&s.h1, &toClear};
    s.Go();
    s.b.app.RunSeconds(5);
    EXPECT_EQ(s.b.level->isWin, GetParam().wins);
    EXPECT_TRUE(s.h1.passing);  // cleared all the same
    EXPECT_FALSE(s.b.level->moving);
}

INSTANTIATE_TEST_SUITE_P(Holes, Level1_2WinCheck,
                         testing::Values(WinCheckCase{"NoWinHoles", 0, true},
                                         WinCheckCase{"OnlyTheTappedHole", 1, true},
                                         WinCheckCase{"AnotherClearedHole", 2, true},
                                         WinCheckCase{"AnotherHoleToClear", 3, false}),
                         [](const testing::TestParamInfo<WinCheckCase>& p) {
                             return p.param.name;
                         });

struct WaterCase {
    int hero;
    bool falls;
    int after;  // the hero's power once the ally of 4 has joined
};

class Level1_2Water : public testing::TestWithParam<WaterCase> {};

// The water takes half, rounded up. A hero of 1 loses 1 and falls at 0. A hero of 3 loses 2, wades
// on with 1 and gains the ally's 4, which makes 5.
TEST_P(Level1_2Water, WaterOnTheWayCanEndTheLevelAtOnce) {
    const WaterCase c = GetParam();
    Straight s(c.hero);
    s.b.AddEnemy(s.h1, 4, WeaponType::NoneWeapon);
    s.b.level->listWinHole = {&s.b.AddHole("later", {0, 5, 0})};
    s.b.AddTrap(TrapType::WaterHole, {1.75f, 0, 0});
    s.Go();
    // Checked before any frame has run: the tap itself finds the trap on the straight line, not
    // the hero's arrival at the water.
    ASSERT_TRUE(s.b.level->isCollisionWithTrap);
    s.b.app.RunUntil([&] { return s.b.hero->Health() != c.hero; }, 2);
    EXPECT_EQ(s.b.level->isLose, c.falls);
    if (c.falls) {
        EXPECT_EQ(s.b.hero->Health(), 0);
        // The fail screen comes a little after the loss, so it is looked for only now.
        s.b.app.RunSeconds(0.6);
        EXPECT_EQ(s.b.screens.Count("fail"), 1);
        EXPECT_TRUE(s.b.level->moving);  // the level is over; no tap counts any more
        return;
    }
    EXPECT_TRUE(s.b.level->waterHitSkeleton->gameObject().activeSelf());
    s.b.app.RunSeconds(5);
    EXPECT_FALSE(s.b.level->isLose);
    EXPECT_EQ(s.b.hero->Health(), c.after);
    EXPECT_EQ(s.b.hero->hole, &s.h1);
    EXPECT_NEAR(s.b.hero->transform().position().x, 3.5f, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Powers, Level1_2Water,
                         testing::Values(WaterCase{1, true, 0}, WaterCase{3, false, 5}));

// The hole has no enemy; the trap alone makes it worth a tap. Its two strikes take 2 and then 3,
// from 20 to 18 to 15.
TEST(Level1_2, SpikeTrapInTheTappedHoleStrikesTwiceAndClearsIt) {
    Straight s(20);
    Trap& spikes = s.b.AddTrap(TrapType::PunjiStick, {3.5f, 0, 0}, &s.h1, {0.4f, 0.4f});
    // Switched on by hand, so that finding it off later shows that the level hid it.
    s.b.controller->arrowObj->SetActive(true);
    s.Go();
    // `isCollision` turns true when the trap is met, before any power is lost, so both swings are
    // timed from here.
    s.b.app.RunUntil([&] { return spikes.isCollision; }, 3);
    const double struck = s.Now();
    EXPECT_FALSE(s.b.controller->arrowObj->activeSelf());
    s.b.app.RunUntil([&] { return s.b.hero->Health() == 18; }, 2);
    EXPECT_NEAR(s.Now() - struck, 0.867, kOneFrame);
    s.b.app.RunUntil([&] { return s.b.hero->Health() == 15; }, 2);
    EXPECT_NEAR(s.Now() - struck, 1.734, kOneFrame);
    // The hole is marked and the level freed after the last loss of power, so one more frame is
    // given.
    s.b.app.RunFrames(1);
    EXPECT_TRUE(s.h1.passing);
    EXPECT_FALSE(s.b.level->moving);
    EXPECT_EQ(s.b.hero->hole, &s.h1);
}

TEST(Level1_2, MoveKeepsTheHeroFlatAndRaisesNoHoleEvents) {
    Straight s(10);
    s.b.AddEnemy(s.h1, 3);
    // Started off the plane on purpose: the tap must bring z to 0 at once, and the 60 frames below
    // cover the whole one second walk.
    s.b.hero->transform().SetPosition({0, 0, -2});
    s.Go();
    EXPECT_EQ(s.b.hero->transform().position().z, 0);
    EXPECT_EQ(s.b.hero->targetHole, &s.h1);
    for (int frame = 0; frame < 60; ++frame) {
        s.b.app.RunFrame();
        ASSERT_EQ(s.b.hero->transform().position().z, 0) << "frame " << frame;
    }
    s.b.app.RunSeconds(4);
    EXPECT_EQ(s.b.events.Count(EventName::OnTap), 1);
    EXPECT_EQ(s.b.events.Count(EventName::OnMoveToHole), 0);
    EXPECT_EQ(s.b.events.Count(EventName::OnPassingHole), 0);
    EXPECT_TRUE(s.b.app.engine().log().Contains("False"));
}

TEST(Level1_2, TapsAreRefusedWhileAFightRunsAndOnHolesWithNothingToMeet) {
    Straight s(10);
    s.b.AddEnemy(s.h1, 3);
    Hole& other = s.b.AddHole("other", {0, 3.5f, 0});
    s.b.AddEnemy(other, 2);
    Hole& empty = s.b.AddHole("empty", {-3.5f, 0, 0});
    s.b.level->listWinHole = {&other};
    s.Go();
    // The fight runs from 1.25 to about 2.98 seconds after the tap, so this press falls inside it.
    // The 3 seconds that follow carry the test past its end.
    s.b.app.RunSeconds(1.5);  // fighting in h1
    s.b.Press(&other);
    EXPECT_EQ(s.b.level->targetHole, &s.h1);
    s.b.app.RunSeconds(3);
    ASSERT_FALSE(s.b.level->moving);

    s.b.Press(&empty);
    EXPECT_FALSE(s.b.level->moving);
    s.b.Press(&s.h1);  // beaten, so passing
    EXPECT_FALSE(s.b.level->moving);
    // Still the first tap alone: the presses during the fight, on the empty hole and on the beaten
    // one raised no event.
    EXPECT_EQ(s.b.events.Count(EventName::OnTap), 1);
    s.b.Press(&other);
    EXPECT_TRUE(s.b.level->moving);
    EXPECT_EQ(s.b.events.Count(EventName::OnTap), 2);
}

TEST(Level1_2, TheEnemyGoneForStopsWatchingItsDangerZone) {
    Straight s(10);
    Enemy& enemy = s.b.AddEnemy(s.h1, 3);
    enemy.hasDangerZone = true;
    s.b.PutHeroAt(s.h0);
    s.b.Begin();
    // The watch must be seen running before the tap, or its absence afterwards would prove
    // nothing. That is why this test does not use Go().
    s.b.app.RunFrames(2);
    ASSERT_TRUE(enemy.coUpdateDangerZone);
    s.b.Press(&s.h1);
    EXPECT_FALSE(enemy.coUpdateDangerZone);
}

}  // namespace

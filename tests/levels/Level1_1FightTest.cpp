// Encounters of the tap-to-move level: fights, the boss, blocked holes, allies, the princess
// and the wolf that guards her, and the wait for an enemy that came out to attack.

#include <gtest/gtest.h>

#include "actors/Boss.h"
#include "actors/Princess.h"
#include "actors/Wolf.h"
#include "levels/Level1_1.h"
#include "levels/VariantBoard.h"

using platform::Vector3;
using variantstest::VariantBoard;

namespace {

constexpr double kOneFrame = 1.0 / 60.0 + 1e-6;

using Board = VariantBoard<Level1_1>;

// Hero in h0, the occupant in h1 one second's walk to the right.
struct OneStep {
    explicit OneStep(int heroHealth, int heroFigures = 1) : b(heroHealth, heroFigures) {}
    Board b;
    Hole& h0 = b.AddHole("h0", {0, 0, 0});
    Hole& h1 = b.AddHole("h1", {3.5f, 0, 0});

    void Go() {
        b.Connect(h0, h1);
        b.PutHeroAt(h0);
        b.Begin();
        b.Press(&h1);
    }
    void RunToEnd() { b.app.RunSeconds(6); }
};

}  // namespace

struct FightCase {
    int hero;
    int enemy;
    bool heroWins;
    int heroAfter;
    int enemyAfter;
    float dieOffset;  // die effect's x from the hero's
};

class Level1_1Fight : public testing::TestWithParam<FightCase> {};

TEST_P(Level1_1Fight, StrictlyGreaterPowerWinsAndAbsorbsTheEnemy) {
    const FightCase c = GetParam();
    OneStep s(c.hero);
    Enemy& enemy = s.b.AddEnemy(s.h1, c.enemy);
    s.b.level->listWinHole = {&s.h1};
    s.Go();
    s.RunToEnd();

    EXPECT_EQ(s.b.hero->Health(), c.heroAfter);
    EXPECT_EQ(enemy.Health(), c.enemyAfter);
    EXPECT_EQ(s.b.level->isWin, c.heroWins);
    EXPECT_EQ(s.b.level->isLose, !c.heroWins);
    EXPECT_EQ(s.b.screens.Count(c.heroWins ? "complete" : "fail"), 1);
    EXPECT_EQ(s.b.screens.Count(c.heroWins ? "fail" : "complete"), 0);
    if (c.heroWins) return;
    // Equal power: both fall; otherwise the enemy stands.
    EXPECT_EQ(enemy.isLose, c.hero == c.enemy);
    const platform::SkeletonView& die = *s.b.level->dieSkeleton;
    EXPECT_FLOAT_EQ(die.transform().position().x, s.b.hero->transform().position().x + c.dieOffset);
    ASSERT_NE(die.GetCurrent(), nullptr);
    EXPECT_EQ(die.GetCurrent()->animationName, "die_enemy");
}

INSTANTIATE_TEST_SUITE_P(Powers, Level1_1Fight,
                         testing::Values(FightCase{10, 9, true, 19, 0, 0},
                                         FightCase{10, 10, false, 0, 0, 0},
                                         FightCase{10, 11, false, 0, 1, -0.5f}));

TEST(Level1_1Fight, WonFightTakesTwoSwingsAfterAQuarterSecondAndPassesTheHole) {
    OneStep s(10);
    Hole& h2 = s.b.AddHole("h2", {7, 0, 0});
    s.b.Connect(s.h1, h2);
    Enemy& enemy = s.b.AddEnemy(s.h1, 6);
    s.b.level->listWinHole = {&h2};
    s.b.Connect(s.h0, s.h1);
    s.b.PutHeroAt(s.h0);
    s.b.Begin();
    s.b.Press(&h2);

    s.b.app.RunUntil([&] { return s.b.events.Count(EventName::OnMoveToHole) == 1; }, 3);
    const double arrived = s.b.app.engine().time().time();
    const double fought = s.b.SecondsUntil([&] { return enemy.Health() == 0; });
    EXPECT_NEAR(fought, 0.25 + 2 * 0.867, kOneFrame);
    EXPECT_EQ(s.b.hero->Health(), 16);
    // The enemy falls, a quarter second for the fall, half a second more, then the hero
    // stands in the hole and the walk goes on.
    s.b.app.RunUntil([&] { return s.b.events.Count(EventName::OnPassingHole) == 1; }, 3);
    EXPECT_NEAR(s.b.app.engine().time().time() - arrived, 0.25 + 2 * 0.867 + 0.25 + 0.5,
                2 * kOneFrame);
    EXPECT_EQ(s.b.events.heard.back().hole, &s.h1);
    EXPECT_TRUE(s.h1.passing);
    EXPECT_TRUE(enemy.isLose);
    EXPECT_FALSE(s.b.level->moving);
    s.b.app.RunSeconds(3);
    EXPECT_EQ(s.b.hero->hole, &h2);
    EXPECT_TRUE(s.b.level->compleleMoving);
    EXPECT_FALSE(s.b.level->isWin);  // h2 was never cleared
}

// The level itself says when it is fighting (taps and counter-attacks wait on it): from the
// first swing until the hero stands again a quarter second after the enemy falls.
TEST(Level1_1Fight, TheLevelIsFightingFromTheFirstSwingUntilTheHeroStandsAgain) {
    OneStep s(10);
    Hole& h2 = s.b.AddHole("h2", {7, 0, 0});
    s.b.Connect(s.h1, h2);
    Enemy& enemy = s.b.AddEnemy(s.h1, 6);
    s.b.level->listWinHole = {&h2};
    s.b.Connect(s.h0, s.h1);
    s.b.PutHeroAt(s.h0);
    s.b.Begin();
    s.b.Press(&h2);

    s.b.app.RunUntil([&] { return s.b.events.Count(EventName::OnMoveToHole) == 1; }, 3);
    EXPECT_FALSE(s.b.level->fighting);
    const double started = s.b.SecondsUntil([&] { return s.b.level->fighting; });
    EXPECT_NEAR(started, 0.25, kOneFrame);
    EXPECT_EQ(enemy.Health(), 6);
    s.b.app.RunUntil([&] { return enemy.isLose; }, 3);
    EXPECT_TRUE(s.b.level->fighting);
    const double ended = s.b.SecondsUntil([&] { return !s.b.level->fighting; });
    EXPECT_NEAR(ended, 0.25, kOneFrame);
}

TEST(Level1_1Fight, BossFightHasFourSwingsOfAQuickerPaceAndTheHeroGainsNothing) {
    OneStep s(5);
    Boss& boss = s.b.AddEnemy<Boss>(s.h1, 4);
    s.b.level->listWinHole = {&s.h1};
    s.Go();
    s.b.app.RunUntil([&] { return s.b.events.Count(EventName::OnMoveToHole) == 1; }, 3);
    const double arrived = s.b.app.engine().time().time();

    for (int swing = 1; swing <= 4; ++swing) {
        s.b.SecondsUntil([&] { return boss.Health() == 4 - swing; }, 4);
        EXPECT_NEAR(s.b.app.engine().time().time() - arrived, 0.25 + swing * 0.578, kOneFrame)
            << "swing " << swing;
    }
    s.RunToEnd();
    EXPECT_EQ(s.b.hero->Health(), 5);
    EXPECT_TRUE(s.b.level->isWin);
}

struct BlockedCase {
    WeaponType weapon;
    bool heroWins;
};

class Level1_1BlockedHole : public testing::TestWithParam<BlockedCase> {};

TEST_P(Level1_1BlockedHole, OnlyAnArcherAttacksIntoIt) {
    OneStep s(50);
    s.b.hero->weaponType = GetParam().weapon;
    s.b.AddEnemy(s.h1, 3);
    s.h1.blockWeapon = true;
    s.b.level->listWinHole = {&s.h1};
    s.Go();
    s.RunToEnd();
    EXPECT_EQ(s.b.level->isWin, GetParam().heroWins);
    EXPECT_EQ(s.b.level->isLose, !GetParam().heroWins);
}

INSTANTIATE_TEST_SUITE_P(Weapons, Level1_1BlockedHole,
                         testing::Values(BlockedCase{WeaponType::Archery, true},
                                         BlockedCase{WeaponType::Sword, false},
                                         BlockedCase{WeaponType::Spear, false}));

TEST(Level1_1Merge, AllyOfTwentyFiveJoinsASevenWithMergeAndLevelUp) {
    OneStep s(7);
    Hole& h2 = s.b.AddHole("h2", {7, 0, 0});
    s.b.Connect(s.h1, h2);
    Enemy& ally = s.b.AddEnemy(s.h1, 25, WeaponType::NoneWeapon);
    s.b.level->listWinHole = {&h2};
    s.Go();

    s.b.app.RunUntil([&] { return s.b.events.Count(EventName::OnMoveToHole) == 1; }, 3);
    EXPECT_EQ(s.b.hero->Health(), 32);  // at once, no swings
    EXPECT_EQ(s.b.controller->mergeSkeleton->GetCurrent()->animationName, "animation");
    EXPECT_EQ(s.b.hero->totalCharactor, 1);
    s.b.app.RunSeconds(1.3);
    EXPECT_EQ(s.b.hero->totalCharactor, 2);
    EXPECT_EQ(s.b.hero->listCharactorObj.size(), 2u);
    ASSERT_NE(s.b.controller->levelUpSkeleton->GetCurrent(), nullptr);
    EXPECT_EQ(s.b.controller->levelUpSkeleton->GetCurrent()->animationName, "animation");
    EXPECT_TRUE(ally.isLose);
    EXPECT_TRUE(s.h1.passing);
    s.RunToEnd();
    EXPECT_EQ(s.b.hero->hole, &s.h1);
    EXPECT_EQ(s.b.events.Count(EventName::OnPassingHole), 1);
    EXPECT_FALSE(s.b.level->isWin);  // h2 is still to clear
}

TEST(Level1_1Merge, BeatenEnemysWeaponPassesToTheHeroWhenTheLevelSaysSo) {
    for (bool swap : {false, true}) {
        OneStep s(10);
        Hole& h2 = s.b.AddHole("h2", {7, 0, 0});
        s.b.Connect(s.h1, h2);
        s.b.level->swapCharactorWeapon = swap;
        s.b.AddEnemy(s.h1, 3, WeaponType::Spear);
        s.b.level->listWinHole = {&h2};
        s.Go();
        s.RunToEnd();
        EXPECT_EQ(s.b.hero->weaponType, swap ? WeaponType::Spear : WeaponType::Sword);
    }
}

TEST(Level1_1Princess, WinWaitsForAnEnemyAttackInProgress) {
    OneStep s(10);
    Princess& princess = s.b.AddEnemy<Princess>(s.h1, 0, WeaponType::NoneWeapon);
    s.b.level->listWinHole = {&s.h1};
    s.Go();
    s.b.level->enemyAttack = true;  // an enemy has come out and is on its way
    s.b.app.RunSeconds(3);
    EXPECT_FALSE(s.b.level->isWin);
    EXPECT_FALSE(s.b.level->moving);  // so that the waiting enemy may strike
    s.b.level->enemyAttack = false;
    s.b.app.RunFrames(1);
    EXPECT_TRUE(s.b.level->isWin);
    EXPECT_TRUE(princess.isWin);
    EXPECT_EQ(s.b.screens.Count("complete"), 1);
    EXPECT_TRUE(s.b.level->compleleMoving);
}

TEST(Level1_1Princess, HeroWhoFellToTheWaitingEnemyRescuesNobody) {
    OneStep s(10);
    s.b.AddEnemy<Princess>(s.h1, 0, WeaponType::NoneWeapon);
    s.Go();
    s.b.level->enemyAttack = true;
    s.b.app.RunSeconds(2);
    s.b.level->isLose = true;  // the enemy that came out won
    s.b.level->enemyAttack = false;
    s.b.app.RunSeconds(2);
    EXPECT_FALSE(s.b.level->isWin);
    EXPECT_EQ(s.b.screens.Count("complete"), 0);
}

TEST(Level1_1Fight, LevelWonByTheAttackingEnemyIsNotReportedTwice) {
    OneStep s(10);
    s.b.AddEnemy(s.h1, 3);
    s.b.level->listWinHole = {&s.h1};
    s.Go();
    s.b.level->enemyAttack = true;
    s.b.app.RunSeconds(3);
    EXPECT_FALSE(s.b.level->isWin);
    // The enemy that came out was beaten and that fight reported the win.
    s.b.level->isWin = true;
    s.b.level->enemyAttack = false;
    s.RunToEnd();
    EXPECT_EQ(s.b.screens.Count("complete"), 0);
}

TEST(Level1_1Wolf, BeatenWolfBeforeThePrincessLetsTheHeroWalkOnToHer) {
    OneStep s(10);
    Hole& h2 = s.b.AddHole("h2", {6.5f, 4, 0});  // 5 units from the wolf's hole
    s.b.Connect(s.h1, h2);
    s.b.AddEnemy<Wolf>(s.h1, 4, WeaponType::Sword);
    Princess& princess = s.b.AddEnemy<Princess>(h2, 0, WeaponType::NoneWeapon);
    s.b.level->listWinHole = {&h2};
    s.Go();

    s.b.app.RunUntil([&] { return s.h1.passing && s.b.hero->Health() == 14; }, 5);
    const double won = s.b.SecondsUntil([&] { return s.b.level->isWin; }, 5);
    // Fall (0.25), the wait for attackers, 0.25 more, then 5 units at 3.5 a second.
    EXPECT_NEAR(won, 0.25 + 0.25 + 5 / 3.5, 3 * kOneFrame);
    EXPECT_TRUE(princess.isWin);
    EXPECT_NEAR(s.b.hero->transform().position().x, 6.5f, 1e-3f);
    EXPECT_EQ(s.b.screens.Count("complete"), 1);
    EXPECT_EQ(s.b.events.Count(EventName::OnPassingHole), 0);
}

namespace {

// The hero walks to the princess in h1 while an enemy from `home` comes out to attack him.
struct AmbushOnTheWayToThePrincess {
    explicit AmbushOnTheWayToThePrincess(int enemyPower) : s(10) {
        enemy.health = enemyPower;
        s.b.AddEnemy<Princess>(s.h1, 0, WeaponType::NoneWeapon);
        s.b.Connect(home, s.h1);
        s.b.level->listWinHole = {&s.h1};
        s.Go();
        s.b.level->EnemyAttackPlayer(&enemy, &home, &s.h1);
    }
    OneStep s;
    Hole& home = s.b.AddHole("home", {3.5f, 3, 0});
    Enemy& enemy = s.b.AddEnemy(home, 0);
};

}  // namespace

TEST(Level1_1Princess, RescueComesOnlyAfterTheAttackingEnemyIsBeaten) {
    AmbushOnTheWayToThePrincess a(4);
    Board& b = a.s.b;
    b.app.RunUntil([&] { return b.events.Count(EventName::OnMoveToHole) == 1; }, 3);
    const double arrived = b.app.engine().time().time();
    ASSERT_TRUE(b.app.RunUntil([&] { return b.level->isWin; }, 6));
    // The enemy strikes as soon as the hero stands still: two swings before the rescue.
    EXPECT_GT(b.app.engine().time().time() - arrived, 2 * 0.867);
    EXPECT_TRUE(a.enemy.isLose);
    EXPECT_EQ(b.hero->Health(), 14);
    EXPECT_EQ(b.screens.Count("complete"), 1);
}

TEST(Level1_1Princess, HeroBeatenByTheAttackingEnemyDoesNotWin) {
    AmbushOnTheWayToThePrincess a(30);
    Board& b = a.s.b;
    b.app.RunSeconds(8);
    EXPECT_TRUE(b.level->isLose);
    EXPECT_FALSE(b.level->isWin);
    EXPECT_EQ(b.screens.Count("complete"), 0);
    EXPECT_EQ(b.screens.Count("fail"), 1);
}

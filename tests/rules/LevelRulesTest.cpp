/*
 * Checks the level's rules on a small board built in code: which hole a boss goes for, who
 * celebrates a win or a loss, and how health labels and the focus marker behave. The board tests
 * add holes and enemies, run one frame with Begin where start-up matters, then call the level
 * directly. Frames are run by hand at 1/60 s, so delays can be checked to the frame. The last test
 * needs no board and drives a Level subclass in a bare app.
 */
#include <gtest/gtest.h>

#include "actors/Boss.h"
#include "actors/Princess.h"
#include "actors/Wolf.h"
#include "rules/RulesBoard.h"

namespace {

using platform::Vector3;
using rulestest::RulesBoard;

TEST(LevelRules, BossAttackHoleIsTheFirstOccupiedHoleNotYetPassed) {
    RulesBoard board;
    Hole& empty = board.AddHole("empty", {1, 0, 0});
    Hole& passed = board.AddHole("passed", {2, 0, 0});
    Hole& occupied = board.AddHole("occupied", {3, 0, 0});
    Hole& later = board.AddHole("later", {4, 0, 0});
    board.AddEnemy(passed, 3);
    passed.passing = true;
    Enemy& enemy = board.AddEnemy(occupied, 3);
    board.AddEnemy(later, 3);
    // The order of the list decides: the later hole would qualify too, but it comes after the
    // occupied one.
    EXPECT_EQ(board.level->GetBossAttackHole({&empty, &passed, &occupied, &later}), &occupied);
    occupied.passing = true;
    later.passing = true;
    EXPECT_EQ(board.level->GetBossAttackHole({&empty, &passed, &occupied, &later}), nullptr);
    // GetHole goes by the occupant alone, so it still finds a hole that is already marked as
    // passed.
    EXPECT_EQ(board.level->GetHole(&enemy), &occupied);
    Enemy& stray = board.AddEnemy(empty, 1);
    // AddEnemy linked the hole to the enemy. Clearing that link leaves an enemy that is in the
    // level's list but that no hole points to.
    empty.enemyAttackable = nullptr;
    EXPECT_EQ(board.level->GetHole(&stray), nullptr);
}

TEST(LevelRules, AllEnemiesStillStandingCelebrateATenthOfASecondLater) {
    RulesBoard board;
    Enemy& standing = board.AddEnemy(board.AddHole("a", {1, 0, 0}), 3);
    Enemy& beaten = board.AddEnemy(board.AddHole("b", {2, 0, 0}), 3);
    board.Begin();
    // An inactive object is what counts as beaten here; the enemy's health is still 3.
    beaten.gameObject().SetActive(false);
    board.level->AllEnemyWinAnim();
    // Five frames make 0.083 s, just short of the delay, and the sixth reaches 0.1 s.
    board.app.RunFrames(5);
    EXPECT_FALSE(standing.isWin);
    board.app.RunFrame();
    EXPECT_TRUE(standing.isWin);
    EXPECT_FALSE(beaten.isWin);
}

// The hero's fall is no rescue: the princess neither plays her rescue pose nor its sound.
TEST(LevelRules, ThePrincessDoesNotCelebrateTheHerosFall) {
    RulesBoard board;
    Enemy& standing = board.AddEnemy(board.AddHole("a", {1, 0, 0}), 3);
    Princess& princess =
        board.AddEnemy<Princess>(board.AddHole("p", {2, 0, 0}), 0, WeaponType::NoneWeapon);
    board.Begin();
    board.level->AllEnemyWinAnim();
    // Well past the 0.1 s delay, so the standing enemy's flag proves that the celebration ran
    // before the princess is checked.
    board.app.RunSeconds(0.5);
    EXPECT_TRUE(standing.isWin);
    EXPECT_FALSE(princess.isWin);
    EXPECT_NE(princess.listenemiesObj[0]->currentAnimationName(), "win");
}

TEST(LevelRules, AllEnemyLoseAnimLeavesBossesWolvesAndTheFallenAlone) {
    RulesBoard board;
    // Two figures, so the loop below shows that the whole group changes its animation and not just
    // the first figure.
    Enemy& sword = board.AddEnemy(board.AddHole("a", {1, 0, 0}), 3, WeaponType::Sword, 2);
    Enemy& archer = board.AddEnemy(board.AddHole("b", {2, 0, 0}), 3, WeaponType::Archery);
    Boss& boss = board.AddEnemy<Boss>(board.AddHole("c", {3, 0, 0}), 30);
    Wolf& wolf = board.AddEnemy<Wolf>(board.AddHole("d", {4, 0, 0}), 8);
    Enemy& fallen = board.AddEnemy(board.AddHole("e", {5, 0, 0}), 3);
    board.Begin();
    fallen.gameObject().SetActive(false);
    // Read after Begin, so that an animation set during start-up is not mistaken for an effect of
    // the call.
    const std::string bossBefore = boss.listenemiesObj[0]->currentAnimationName();
    const std::string wolfBefore = wolf.listenemiesObj[0]->currentAnimationName();
    board.level->AllEnemyLoseAnim();
    for (auto* figure : sword.listenemiesObj) {
        EXPECT_EQ(figure->currentAnimationName(), "blue_victory");
        EXPECT_TRUE(figure->GetCurrent(0)->loop);
    }
    // The archer's animation has a name of its own, and the comparison is exact, so this spelling
    // must stay.
    EXPECT_EQ(archer.listenemiesObj[0]->currentAnimationName(), "blue_victorry");
    EXPECT_EQ(boss.listenemiesObj[0]->currentAnimationName(), bossBefore);
    EXPECT_EQ(wolf.listenemiesObj[0]->currentAnimationName(), wolfBefore);
    // The fallen enemy carries the default sword, so this is the animation it would show if it had
    // been included.
    EXPECT_NE(fallen.listenemiesObj[0]->currentAnimationName(), "blue_victory");
}

TEST(LevelRules, HideHealthTextHidesEveryLabel) {
    RulesBoard board;
    Enemy& a = board.AddEnemy(board.AddHole("a", {1, 0, 0}), 3);
    Enemy& b = board.AddEnemy(board.AddHole("b", {2, 0, 0}), 3);
    board.Begin();
    board.level->HideHealthText();
    EXPECT_FALSE(a.healthText->gameObject().activeSelf());
    EXPECT_FALSE(b.healthText->gameObject().activeSelf());
    // The hero is not in the level's enemy list, so his label needs its own check.
    EXPECT_FALSE(board.hero->healthText->gameObject().activeSelf());
}

TEST(LevelRules, FocusMarkerShowsOnTheTappedHoleAndHides) {
    RulesBoard board;
    Hole& hole = board.AddHole("a", {1, 2, 3});
    board.Begin();
    board.level->PlaceFocusAnim(&hole);
    // The board creates the marker inactive, so it can only be visible here because the call
    // switched it on.
    EXPECT_TRUE(board.level->focusSkeleton->gameObject().activeSelf());
    EXPECT_EQ(board.level->focusSkeleton->transform().position(), (Vector3{1, 2, 3}));
    board.level->HideFocusAnim();
    EXPECT_FALSE(board.level->focusSkeleton->gameObject().activeSelf());
}

TEST(LevelRules, FightLabelsStandApartAtTheEnemyLabelsHeight) {
    RulesBoard board;
    Hole& hole = board.AddHole("a", {2, 0, 0});
    Enemy& enemy = board.AddEnemy(hole, 3);
    board.Begin();
    const Vector3 heroLabel = board.hero->healthText->transform().position();
    const Vector3 enemyLabel = enemy.healthText->transform().position();
    board.level->PlaceHealthText(&hole);
    // The enemy's label jumps half a unit to the right within the call itself, with no frame run.
    EXPECT_EQ(enemy.healthText->transform().position(),
              (Vector3{enemyLabel.x + 0.5f, enemyLabel.y, enemyLabel.z}));
    EXPECT_EQ(board.hero->healthText->transform().position(), heroLabel);  // it glides
    board.app.RunFrames(12);                                               // 0.2 s
    // The hero's label ends half a unit left of its own start, not of the hole, and takes only its
    // height from the enemy's label.
    const Vector3 moved = board.hero->healthText->transform().position();
    EXPECT_NEAR(moved.x, heroLabel.x - 0.5f, 1e-4);
    EXPECT_NEAR(moved.y, enemyLabel.y, 1e-4);
    EXPECT_NEAR(moved.z, heroLabel.z, 1e-4);
}

}  // namespace

namespace {

// A variant that counts its per-frame hook.
class CountingLevel : public Level {
  public:
    int updates = 0;
    void OnUpdate() override { ++updates; }
};

TEST(LevelRules, EveryFrameCallsTheLevelsHook) {
    platform::HeadlessApp app;
    auto& level = app.scene().CreateObject("Level").AddComponent<CountingLevel>();
    app.RunFrames(3);
    EXPECT_EQ(level.updates, 3);
    // An inactive level gets no hook calls, so the count stays at 3 through the next two frames.
    level.gameObject().SetActive(false);
    app.RunFrames(2);
    EXPECT_EQ(level.updates, 3);
}

}  // namespace

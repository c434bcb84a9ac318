/*
 * Runs holes inside a wired level and checks what a placement or a lost fight does to the level's
 * focus marker, the hero's figures, the enemy and the footsteps loop. SetUp links controller,
 * level, hero and sound manager, runs one frame, then adds the hole, so each test starts with a
 * hole ready for Place, DoLose or Fighting. Anything that glides or waits needs frames from the
 * app before its result can be read; flags such as passing are read straight after the call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BoardFixture.h"
#include "actors/Charactor.h"
#include "actors/Enemy.h"
#include "audio/SoundManager.h"
#include "board/Level.h"
#include "flow/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/skeleton/SkeletonView.h"
#include "specials/Trap.h"

using platform::GameObject;
using platform::SkeletonView;
using platform::Vector3;

// A hole inside a running level: a game controller holding the level, the level's focus
// marker and hero, and the sound manager with the footsteps looping.
class HoleInLevel : public BoardFixture {
  protected:
    // The links between controller, level and hero are set before the frame is run, so components
    // find them in place on their first update. Both hero figures start on the same spot, which
    // lets a test tell from one constant that neither has moved.
    void SetUp() override {
        controller = &app.scene().CreateObject("GameController").AddComponent<GameController>();
        level = &app.scene().CreateObject("Level").AddComponent<Level>();
        controller->currentLevel = level;
        level->effects = controller;
        level->focusSkeleton = &Figure("Focus", {0, 0, 0});

        hero = &app.scene().CreateObject("Hero").AddComponent<Charactor>();
        hero->charactor1 = &Figure("Hero1", kHeroStart);
        hero->charactor2 = &Figure("Hero2", kHeroStart);
        hero->totalCharactor = 2;
        hero->listCharactorObj = {hero->charactor1, hero->charactor2};
        level->charactor = hero;

        sound = &app.scene().CreateObject("SoundManager").AddComponent<SoundManager>();
        app.RunFrame();

        hole = &AddHole("Hole", {3, 2, 0});
        hole->transform().SetParent(&level->transform());  // the hole belongs to the level
        AddSlots(*hole);
    }

    SkeletonView& Figure(const std::string& name, Vector3 at) {
        GameObject& object = app.scene().CreateObject(name);
        object.transform().SetPosition(at);
        return object.AddComponent<SkeletonView>();
    }

    // Gives the hole an enemy with a single figure and makes it the occupant. The tests call it
    // before DoLose or Fighting because those act on enemyAttackable, and a second call would
    // replace the first enemy.
    Enemy& MakeEnemy() {
        Enemy& enemy = app.scene().CreateObject("Enemy").AddComponent<Enemy>();
        enemy.listenemiesObj = {&Figure("Red1", kEnemyStart)};
        hole->enemyAttackable = &enemy;
        return enemy;
    }

    // Reads the slot's position at the moment of the call, so expectations follow the hole
    // wherever its parent puts it.
    Vector3 Slot(int index) const { return hole->listSlot[index]->transform().position(); }
    Vector3 At(const SkeletonView* figure) const { return figure->transform().position(); }
    bool FocusShown() const { return level->focusSkeleton->gameObject().activeSelf(); }

    // The two sides start left and right of the hole, which is at x = 3, so a figure still at its
    // start has plainly not been placed.
    static constexpr Vector3 kHeroStart{-4, 0, 0};
    static constexpr Vector3 kEnemyStart{8, 0, 0};
    GameController* controller = nullptr;
    Level* level = nullptr;
    Charactor* hero = nullptr;
    SoundManager* sound = nullptr;
    Hole* hole = nullptr;
};

// The marker has to be shown again before each placement, since the one before has hidden it.
TEST_F(HoleInLevel, EveryPlacementHidesTheFocusMarker) {
    level->PlaceFocusAnim(hole);
    ASSERT_TRUE(FocusShown());
    hole->Place(std::vector<GameObject*>{&app.scene().CreateObject("Box")}, false);
    EXPECT_FALSE(FocusShown());

    level->PlaceFocusAnim(hole);
    // Seven is one more than the largest group with a pattern. The pointers are null, so this
    // passes only if a refused group is turned away before its members are used.
    hole->Place(std::vector<GameObject*>(7, nullptr), false);
    EXPECT_FALSE(FocusShown()) << "even a group that does not fit";

    level->PlaceFocusAnim(hole);
    hole->Place(hero->listCharactorObj, MakeEnemy().listenemiesObj);
    EXPECT_FALSE(FocusShown()) << "and both sides of a fight";
}

TEST_F(HoleInLevel, FootstepsStopAsTheHeroStepsIntoTheFight) {
    sound->PlayMoving();
    ASSERT_TRUE(sound->audioSourceLoop->isPlaying());
    hole->Place(hero->listCharactorObj, MakeEnemy().listenemiesObj);
    // Two frames short of the wait the hero has not set off and the steps still sound; the next
    // three frames carry the clock one frame past it.
    app.RunSeconds(Hole::kPlaceMoveTime - 2 * platform::HeadlessApp::kFrame);
    EXPECT_TRUE(sound->audioSourceLoop->isPlaying());
    EXPECT_EQ(At(hero->charactor1), kHeroStart);
    app.RunSeconds(3 * platform::HeadlessApp::kFrame);
    EXPECT_FALSE(sound->audioSourceLoop->isPlaying());
    app.RunSeconds(Hole::kPlaceMoveTime);
    // A pair of heroes in a fight takes slots 6 and 0, not the 3 and 5 of the general pattern.
    EXPECT_EQ(At(hero->charactor1), Slot(6));
    EXPECT_EQ(At(hero->charactor2), Slot(0));
}

TEST_F(HoleInLevel, BeatenEnemyFallsAndTheHerosGroupTakesTheHoleOver) {
    Enemy& enemy = MakeEnemy();
    // With true the hero's two figures are placed as a general group, so totalObj becomes 2 and
    // they end on slots 3 and 5.
    hole->DoLose(true);
    EXPECT_TRUE(enemy.isLose);
    EXPECT_FALSE(enemy.listenemiesObj[0]->gameObject().activeSelf());
    EXPECT_TRUE(hole->passing);
    EXPECT_EQ(hole->totalObj, 2);
    EXPECT_EQ(At(hero->charactor1), kHeroStart) << "the group glides, it does not jump";
    app.RunSeconds(Hole::kPlaceMoveTime + platform::HeadlessApp::kFrame);
    EXPECT_EQ(At(hero->charactor1), Slot(3));
    EXPECT_EQ(At(hero->charactor2), Slot(5));
}

TEST_F(HoleInLevel, LosingWithoutPlacingLeavesTheHeroWhereHeIs) {
    Enemy& enemy = MakeEnemy();
    hole->DoLose(false);
    // Half a second is longer than a glide, so a move started by mistake would have shown by now.
    app.RunSeconds(0.5);
    EXPECT_TRUE(enemy.isLose);
    EXPECT_TRUE(hole->passing);
    EXPECT_EQ(At(hero->charactor1), kHeroStart);
    EXPECT_EQ(At(hero->charactor2), kHeroStart);
}

// The trap is reached through the same enemyAttackable pointer as an enemy, and the hero's move
// must not depend on which kind it is.
TEST_F(HoleInLevel, TrapHoleSkipsTheFallButStillClearsAndTakesTheHero) {
    Trap& trap = app.scene().CreateObject("Spikes").AddComponent<Trap>();
    hole->enemyAttackable = &trap;
    hole->DoLose(true);
    EXPECT_TRUE(hole->passing);
    app.RunSeconds(Hole::kPlaceMoveTime + platform::HeadlessApp::kFrame);
    EXPECT_EQ(At(hero->charactor1), Slot(3));
    EXPECT_EQ(At(hero->charactor2), Slot(5));
}

TEST_F(HoleInLevel, FightStartsTheEnemysAttackSeries) {
    Enemy& enemy = MakeEnemy();
    // No frame is run after this call, so the first attack has to be counted inside Fighting
    // itself: two are asked for and one has begun.
    hole->Fighting(2);
    EXPECT_TRUE(hole->passing);
    EXPECT_EQ(enemy.fightingCount, 2);
    EXPECT_EQ(enemy.fightingAnimCount, 1);
}

/*
 * Checks when and where hit effects flash over the figures in a fight. AnimFighting and
 * AnimFightingTrap start timed hits, which the tests find by running frame by frame and noting
 * each frame in which an effect's animation is at its very start. PlaceHitAnim is also called
 * directly, to check positions without the timing. The controller holds two pools of effects, blue
 * for the hero's side and red for the enemy's, matched to the figures by index.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rules/RulesBoard.h"

namespace {

using rulestest::RulesBoard;

// The frames (from now) in which the effect shows a fresh hit over `frames` frames.
std::vector<int> FlashFrames(RulesBoard& board, platform::SkeletonView& effect, int frames) {
    std::vector<int> hits;
    for (int f = 1; f <= frames; ++f) {
        board.app.RunFrame();
        // A hit that has just started stands at time 0 and has moved on by the next frame, so each
        // hit counts once. Frames count from 1: at 60 a second, a hit after 0.5 s is frame 30.
        if (effect.currentAnimationName() == "animation" && effect.currentAnimationTime() == 0)
            hits.push_back(f);
    }
    return hits;
}

struct EffectsCase {
    const char* name;
    int fightingCount;
    // When false, the enemy's side shows no hits, while the hero's still flash at their usual
    // times.
    bool charactorAttack;
    std::vector<int> heroFlashes;
    std::vector<int> enemyFlashes;
};

class FightEffects : public ::testing::TestWithParam<EffectsCase> {};

TEST_P(FightEffects, FlashOnBothSidesAtTheirTimes) {
    const EffectsCase& c = GetParam();
    RulesBoard board;
    Hole& hole = board.AddHole("h1", {2, 0, 0});
    Enemy& enemy = board.AddEnemy(hole, 5, WeaponType::Sword, 2);
    board.Begin();
    board.level->AnimFighting(enemy.listenemiesObj, c.fightingCount, c.charactorAttack);

    // Count on the hero's pool and, in the same frames, on the enemy's.
    std::vector<int> hero, red;
    auto& blue0 = *board.controller->listHitBlueSkeleton[0];
    // The enemy has two figures here, so the second red effect is in use too.
    auto& red1 = *board.controller->listHitRedSkeleton[1];
    // Both pools are read in one loop because FlashFrames runs the frames itself: a second call
    // would see frames 181 to 360. The 180 frames reach past the last expected hit at 120.
    for (int f = 1; f <= 180; ++f) {
        board.app.RunFrame();
        if (blue0.currentAnimationName() == "animation" && blue0.currentAnimationTime() == 0)
            hero.push_back(f);
        if (red1.currentAnimationName() == "animation" && red1.currentAnimationTime() == 0)
            red.push_back(f);
    }
    EXPECT_EQ(hero, c.heroFlashes) << c.name;
    EXPECT_EQ(red, c.enemyFlashes) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Fights, FightEffects,
    ::testing::Values(
        // 0.5 s and 1.2 s.
        EffectsCase{"OrdinaryFight", 2, true, {30, 72}, {30, 72}},
        // A third of a second, then 0.8, 1.4 and 2.0 s.
        EffectsCase{"BossFight", 4, true, {20, 48, 84, 120}, {20, 48, 84, 120}},
        EffectsCase{"HeroWhoCannotStrikeShowsNoEnemyHits", 2, false, {30, 72}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FightEffects, EffectsStandAboveEachFigure) {
    RulesBoard board(10, 2);
    Hole& hole = board.AddHole("h1", {2, 0, 0});
    Enemy& enemy = board.AddEnemy(hole, 5);
    board.Begin();
    board.hero->listCharactorObj[1]->transform().SetPosition({-1, 2, 5});
    enemy.listenemiesObj[0]->transform().SetPosition({2, -1, 3});
    board.controller->PlaceHitAnim(true, board.HeroObjects());
    board.controller->PlaceHitAnim(false, {&enemy.listenemiesObj[0]->gameObject()});
    // Hero effects stand 0.45 above the figure and enemy effects 0.5, both with z set to 0: 2 +
    // 0.45 = 2.45 and -1 + 0.5 = -0.5.
    EXPECT_EQ(board.controller->listHitBlueSkeleton[1]->transform().position(),
              (platform::Vector3{-1, 2.45f, 0}));
    EXPECT_EQ(board.controller->listHitRedSkeleton[0]->transform().position(),
              (platform::Vector3{2, -0.5f, 0}));
    // Just one enemy figure was passed, so the next red effect has played nothing.
    EXPECT_EQ(board.controller->listHitRedSkeleton[1]->currentAnimationName(), "");
}

TEST(FightEffects, AGroupLargerThanThePoolFlashesWhatThePoolHolds) {
    RulesBoard board;
    Hole& hole = board.AddHole("h1", {2, 0, 0});
    Enemy& enemy = board.AddEnemy(hole, 5, WeaponType::Sword, 4);
    board.Begin();
    std::vector<platform::GameObject*> figures;
    for (auto* figure : enemy.listenemiesObj) figures.push_back(&figure->gameObject());
    // The third figure stands apart from the rest, so an effect at (7, 1.5) can only have been
    // placed for it.
    enemy.listenemiesObj[2]->transform().SetPosition({7, 1, 0});
    board.controller->PlaceHitAnim(false, figures);
    EXPECT_EQ(board.controller->listHitRedSkeleton[2]->transform().position(),
              (platform::Vector3{7, 1.5f, 0}));
}

TEST(FightEffects, ASecondFightReplacesTheRunningEffects) {
    RulesBoard board;
    Hole& hole = board.AddHole("h1", {2, 0, 0});
    Enemy& enemy = board.AddEnemy(hole, 5);
    board.Begin();
    board.level->AnimFighting(enemy.listenemiesObj, 2, true);
    // Stops short of the first hit at frame 30. If the first fight's effects ran on, hits would
    // also show at frames 10 and 52 of the count below.
    board.app.RunFrames(20);
    board.level->AnimFighting(enemy.listenemiesObj, 2, true);
    auto& blue0 = *board.controller->listHitBlueSkeleton[0];
    EXPECT_EQ(FlashFrames(board, blue0, 160), (std::vector<int>{30, 72}));
}

TEST(FightEffects, TrapFlashesTwiceOnTheHero) {
    RulesBoard board;
    board.Begin();
    board.level->AnimFightingTrap();
    auto& blue0 = *board.controller->listHitBlueSkeleton[0];
    // The trap has its own rhythm, 0.6 s and 1.2 s, and leaves the enemy's pool alone.
    EXPECT_EQ(FlashFrames(board, blue0, 120), (std::vector<int>{36, 72}));
    EXPECT_EQ(board.controller->listHitRedSkeleton[0]->currentAnimationName(), "");
}

}  // namespace

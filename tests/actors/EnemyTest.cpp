/*
 * Covers how enemies look and sound when they turn, swing, win, lose and fade in, and where Boss,
 * Wolf and Princess differ from a plain Enemy. Each test builds an ActorStage, adds enemies and
 * runs a first frame, then calls the enemy and reads the first figure's current animation, the
 * sounds counted since ClearSounds, or the log. Several tests check that a call acts only once by
 * changing the visible state and calling again: if the change survives, the second call did
 * nothing.
 */
#include <gtest/gtest.h>

#include "ActorStage.h"
#include "actors/Boss.h"
#include "actors/Princess.h"
#include "actors/Wolf.h"

using platform::Vector3;

TEST(Enemy, FacesLeftAsDrawnAndMirrorsToFaceRight) {
    ActorStage stage;
    Enemy& enemy = stage.AddEnemy("enemy_sword", WeaponType::Sword, 5, 2);
    // Only the first figure is given this scale, before the first frame, yet both are expected to
    // carry it afterwards.
    enemy.listenemiesObj[0]->transform().SetLocalScale({0.9f, 0.9f, 1});
    stage.Frame();
    enemy.ChangeDirection(false);
    for (auto* figure : enemy.listenemiesObj)
        EXPECT_EQ(figure->transform().localScale(), Vector3(-0.9f, 0.9f, 1));
    enemy.ChangeDirection(true);
    for (auto* figure : enemy.listenemiesObj)
        EXPECT_EQ(figure->transform().localScale(), Vector3(0.9f, 0.9f, 1));
}

namespace {

// The clip names are written out for each weapon because they follow no single pattern: the shield
// attacks with red_gethit, and the archer's victory is spelt red_victorry.
struct AnimationCase {
    const char* rig;
    WeaponType weapon;
    const char* attack;
    const char* victory;
    const char* weaponClip;  // empty: none
};

class EnemyAnimations : public ::testing::TestWithParam<AnimationCase> {};

}  // namespace

TEST_P(EnemyAnimations, AttackAndVictoryFollowTheWeapon) {
    const AnimationCase c = GetParam();
    ActorStage stage;
    Enemy& enemy = stage.AddEnemy(c.rig, c.weapon, 5);
    stage.Frame();
    // Clears whatever sounded during the first frame, so that the counts below belong to the swing
    // alone.
    stage.ClearSounds();
    enemy.Fighting(2);
    EXPECT_EQ(enemy.listenemiesObj[0]->currentAnimationName(), c.attack);
    stage.Run(0.4);
    EXPECT_EQ(stage.CountSound(c.weaponClip), 1);
    enemy.DoWin();
    EXPECT_EQ(enemy.listenemiesObj[0]->currentAnimationName(), c.victory);
}

INSTANTIATE_TEST_SUITE_P(Weapons, EnemyAnimations,
                         ::testing::Values(AnimationCase{"enemy_shield", WeaponType::Shield,
                                                         "red_gethit", "red_victory", "shieldEn"},
                                           AnimationCase{"enemy_archery", WeaponType::Archery,
                                                         "red_attack", "red_victorry", "archeryEn"},
                                           AnimationCase{"enemy_sword", WeaponType::Sword,
                                                         "red_attack", "red_victory", "swordEn"},
                                           AnimationCase{"enemy_swordshield",
                                                         WeaponType::SwordShield, "red_attack",
                                                         "red_victory", "swordShieldEn"}));

TEST(Enemy, AttackSeriesPlaysTheWantedSwingsAndSoundsEachFigure) {
    ActorStage stage;
    Enemy& enemy = stage.AddEnemy("enemy_mace", WeaponType::Mace, 5, 2);
    // The hero needs health above zero, because an enemy's series breaks off once he has fallen.
    stage.hero->health = 10;
    stage.Frame();
    // Counts finished attack animations on the first figure only; the second figure shows up in
    // the sound count.
    CompletionCounter attacks(*enemy.listenemiesObj[0], "red_attack");
    stage.ClearSounds();
    enemy.Fighting(3);
    stage.Run(4);
    EXPECT_EQ(attacks.count(), 3);
    EXPECT_EQ(stage.CountSound("maceEn"), 2 + 2);  // both figures, then one per later swing
}

// An enemy that came out on its own keeps swinging while the hero is busy elsewhere; once the
// hero has fallen, its next finished swing ends the attack and it celebrates, and a swing's
// sound still pending when he falls stays silent.
TEST(Enemy, HeroFallingMidSeriesStopsTheCounterAttackAndTheSounds) {
    ActorStage stage;
    Enemy& enemy = stage.AddEnemy("enemy_spear", WeaponType::Spear, 5, 1, {2, 0, 0});
    Hole& home = stage.AddHole({2, 0, 0}, &enemy);
    Hole& target = stage.AddHole({0, 0, 0});
    stage.hero->health = 10;
    stage.Frame();
    CompletionCounter swings(*enemy.listenemiesObj[0], "red_attack");
    stage.level->fighting = true;  // the hero is still busy: the enemy swings in place
    stage.ClearSounds();

    stage.level->EnemyAttackPlayer(&enemy, &home, &target);
    // Stopping exactly when the first swing finishes fixes the moment for what follows. The test
    // gives up here if that takes more than 5 s, as the later checks would mean nothing.
    ASSERT_TRUE(stage.app.RunUntil([&] { return swings.count() == 1; }, 5));
    // The second swing has begun by now but its sound is still to come, so one sound is the right
    // count both here and after the fall.
    stage.Run(0.1);
    EXPECT_EQ(stage.CountSound("spearEn"), 1);
    stage.hero->SetHealth(0);
    stage.Run(1.5);

    EXPECT_EQ(stage.CountSound("spearEn"), 1);
    EXPECT_TRUE(stage.app.log().Contains("Stop"));
    EXPECT_TRUE(enemy.isWin);
    EXPECT_EQ(enemy.listenemiesObj[0]->currentAnimationName(), "red_victory");
}

TEST(Enemy, AnAllyNeitherSoundsNorCelebrates) {
    ActorStage stage;
    Enemy& ally = stage.AddEnemy("ally", WeaponType::NoneWeapon, 5);
    stage.Frame();
    // The label is moved off centre so that a reset would show. For a plain enemy DoWin puts it
    // back, while for an ally it must stay at 0.5.
    ally.healthText->transform().SetLocalPosition({0.5f, 1, 0});
    ally.DoIdle();
    stage.ClearSounds();
    ally.Fighting(2);
    stage.Run(1);
    EXPECT_EQ(stage.SoundCount(), 0);
    ally.DoIdle();
    ally.DoWin();
    // The win is still recorded on an ally; only the animation, the sound and the label reset are
    // left out.
    EXPECT_TRUE(ally.isWin);
    EXPECT_EQ(ally.listenemiesObj[0]->currentAnimationName(), "red_idle");
    EXPECT_EQ(ally.healthText->transform().localPosition(), Vector3(0.5f, 1, 0));
}

TEST(Enemy, DoWinActsOnceAndPutsTheLabelBack) {
    ActorStage stage;
    Enemy& enemy = stage.AddEnemy("enemy_sword", WeaponType::Sword, 5);
    stage.Frame();
    enemy.healthText->transform().SetLocalPosition({0.5f, 1, 0});
    enemy.DoWin();
    // Only the sideways shift is undone, and the height of 1 stays.
    EXPECT_EQ(enemy.healthText->transform().localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(enemy.listenemiesObj[0]->currentAnimationName(), "red_victory");

    // Idling gives the second DoWin something to overwrite; red_idle surviving shows that it did
    // nothing.
    enemy.DoIdle();
    enemy.DoWin();
    EXPECT_EQ(enemy.listenemiesObj[0]->currentAnimationName(), "red_idle");
}

TEST(Enemy, DoLoseActsOnceAndOnlyTheBossCriesOut) {
    ActorStage stage;
    Enemy& enemy = stage.AddEnemy("enemy_sword", WeaponType::Sword, 5);
    Boss& boss = stage.AddEnemy<Boss>("boss", WeaponType::Sword, 50);
    stage.Frame();
    stage.ClearSounds();

    enemy.DoLose();
    EXPECT_TRUE(enemy.isLose);
    EXPECT_FALSE(enemy.listenemiesObj[0]->gameObject().activeSelf());
    EXPECT_FALSE(enemy.healthText->gameObject().activeSelf());
    EXPECT_EQ(stage.CountSound("bossDie"), 0);

    // The figure is switched back on by hand. Were DoLose to run again in full, it would be hidden
    // once more.
    enemy.listenemiesObj[0]->gameObject().SetActive(true);
    enemy.DoLose();
    EXPECT_TRUE(enemy.listenemiesObj[0]->gameObject().activeSelf());

    boss.DoLose();
    boss.DoLose();
    EXPECT_EQ(stage.CountSound("bossDie"), 1);
}

TEST(Enemy, BossAndWolfIdleWithTheirOwnName) {
    ActorStage stage;
    Enemy& enemy = stage.AddEnemy("enemy_sword", WeaponType::Sword, 5);
    Boss& boss = stage.AddEnemy<Boss>("boss", WeaponType::Sword, 50);
    Wolf& wolf = stage.AddEnemy<Wolf>("wolf", WeaponType::Sword, 8);
    Princess& princess = stage.AddEnemy<Princess>("princess", WeaponType::NoneWeapon, 0);
    stage.Frame();
    // All four are called through Enemy pointers, so each clip depends on the object's real type.
    // The princess idles with the plain enemy's clip.
    for (Enemy* e : std::vector<Enemy*>{&enemy, &boss, &wolf, &princess}) e->DoIdle();
    EXPECT_EQ(enemy.listenemiesObj[0]->currentAnimationName(), "red_idle");
    EXPECT_EQ(boss.listenemiesObj[0]->currentAnimationName(), "idle");
    EXPECT_EQ(wolf.listenemiesObj[0]->currentAnimationName(), "idle");
    EXPECT_EQ(princess.listenemiesObj[0]->currentAnimationName(), "red_idle");
}

TEST(Enemy, ShowFadesFiguresAndLabelIn) {
    ActorStage stage;
    Enemy& enemy = stage.AddEnemy("enemy_sword", WeaponType::Sword, 5);
    stage.Frame();
    // Both start fully transparent and must be opaque 0.15 s later, so the fade may not last
    // longer than that.
    enemy.listenemiesObj[0]->SetColor({1, 1, 1, 0});
    enemy.healthText->SetColor({1, 1, 1, 0});
    enemy.Show();
    stage.Run(0.15);
    EXPECT_FLOAT_EQ(enemy.listenemiesObj[0]->color().a, 1);
    EXPECT_FLOAT_EQ(enemy.healthText->color().a, 1);
}

TEST(Boss, FourQuickSwingsWithOneCryPerFigureThenOnePerSwing) {
    ActorStage stage;
    Boss& boss = stage.AddEnemy<Boss>("boss", WeaponType::Sword, 50, 2);
    stage.hero->health = 10;
    stage.Frame();
    CompletionCounter attacks(*boss.listenemiesObj[0], "attack");
    stage.ClearSounds();
    boss.Fighting(4);
    EXPECT_TRUE(stage.app.log().Contains("Fighting 4"));
    for (auto* figure : boss.listenemiesObj) EXPECT_FLOAT_EQ(figure->timeScale(), 1.5f);
    // Long enough for the first cries, one for each of the two figures, and short enough that the
    // second swing has not cried yet.
    stage.Run(0.3);
    EXPECT_EQ(stage.CountSoundPrefix("bossAttack"), 2);
    stage.Run(4);
    EXPECT_EQ(attacks.count(), 4);
    // Two cries open the series and the three remaining swings add one each, which makes five.
    // Counting by prefix takes in every sound whose name begins with bossAttack.
    EXPECT_EQ(stage.CountSoundPrefix("bossAttack"), 2 + 3);
}

TEST(Boss, CelebratesAgainAndAgain) {
    ActorStage stage;
    Boss& boss = stage.AddEnemy<Boss>("boss", WeaponType::Sword, 50);
    stage.Frame();
    boss.DoWin();
    boss.Moving();
    EXPECT_EQ(boss.listenemiesObj[0]->currentAnimationName(), "move");
    // Unlike a plain enemy, the boss plays his victory again after something else has replaced it.
    boss.DoWin();
    EXPECT_EQ(boss.listenemiesObj[0]->currentAnimationName(), "victory");
}

TEST(Princess, IsPassedNotFoughtAndCelebratesTheRescueOnce) {
    ActorStage stage;
    Princess& princess = stage.AddEnemy<Princess>("princess", WeaponType::NoneWeapon, 0);
    // Read before any frame has run, so the flag must already be set when she is created.
    EXPECT_TRUE(princess.ignoreAttack);
    stage.Frame();
    stage.ClearSounds();
    princess.DoWin();
    EXPECT_EQ(princess.listenemiesObj[0]->currentAnimationName(), "win");
    princess.DoIdle();
    // The second call neither replaces the idle clip nor repeats the rescue sound.
    princess.DoWin();
    EXPECT_EQ(princess.listenemiesObj[0]->currentAnimationName(), "red_idle");
    EXPECT_EQ(stage.CountSound("rescuePrincess"), 1);
}

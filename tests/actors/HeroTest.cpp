/*
 * Covers the hero's group of figures: how it grows, faces, changes weapon, fights, wins, loses and
 * shows its power on a label. Most tests set fields on the stage's hero before the first frame,
 * which takes them up, then call one method and read figures, label, sounds and animations after a
 * measured time. Growing takes two steps, UpgradeLevel for the counters and UpdateCharactorObj for
 * the figures on show. The level's fighting flag is left alone by the hero's own methods, so tests
 * that need it set it themselves.
 */
#include <gtest/gtest.h>

#include "ActorStage.h"

using platform::Vector3;

namespace {

// One call of UpgradeLevel: the counters before it, the power absorbed, and then the counters,
// answer and sound expected after it. Steps and figures are counted apart because a step can be
// taken without a figure joining.
struct GrowthCase {
    int stepsTaken;
    int figures;
    int absorbed;
    int figuresAfter;
    bool answer;
    int stepsAfter;
    bool duplicateSound;
};

class HeroGrowth : public ::testing::TestWithParam<GrowthCase> {};

}  // namespace

// The counters are checked straight after UpgradeLevel, and the list of figures only after
// UpdateCharactorObj has brought it into line with them.
TEST_P(HeroGrowth, GrowsByThresholdsTwentyThirtySixty) {
    const GrowthCase c = GetParam();
    ActorStage stage;
    stage.hero->totalCharactor = c.figures;
    stage.hero->addedCharactorCount = c.stepsTaken;
    stage.Frame();
    stage.ClearSounds();

    EXPECT_EQ(stage.hero->UpgradeLevel(c.absorbed), c.answer);
    EXPECT_EQ(stage.hero->totalCharactor, c.figuresAfter);
    EXPECT_EQ(stage.hero->addedCharactorCount, c.stepsAfter);
    EXPECT_EQ(stage.CountSound("duplicate"), c.duplicateSound ? 1 : 0);

    stage.hero->UpdateCharactorObj();
    ASSERT_EQ(stage.hero->listCharactorObj.size(), static_cast<size_t>(c.figuresAfter));
    for (auto* figure : stage.hero->listCharactorObj)
        EXPECT_TRUE(figure->gameObject().activeSelf());
}

// The steps already taken choose the threshold, which counts as reached when met exactly: 19 does
// nothing at step 0 and 20 does. The group stops at three, so from 2 steps and 3 figures 60 uses
// up the step but answers false. The sound goes with the first two steps, not with a new figure: a
// full group still sounds at step 0, while the third step adds a figure in silence. After three
// steps even 1000 changes nothing.
INSTANTIATE_TEST_SUITE_P(Steps, HeroGrowth,
                         ::testing::Values(GrowthCase{0, 1, 19, 1, false, 0, false},
                                           GrowthCase{0, 1, 20, 2, true, 1, true},
                                           GrowthCase{1, 2, 29, 2, false, 1, false},
                                           GrowthCase{1, 2, 30, 3, true, 2, true},
                                           GrowthCase{2, 3, 59, 3, false, 2, false},
                                           GrowthCase{2, 3, 60, 3, false, 3, false},
                                           GrowthCase{2, 2, 100, 3, true, 3, false},
                                           GrowthCase{0, 3, 20, 3, false, 1, true},
                                           GrowthCase{3, 3, 1000, 3, false, 3, false}));

TEST(Hero, JoinedFiguresTakeTheFirstFiguresFacing) {
    ActorStage stage;
    stage.Frame();
    // Turned while he is still alone, so the two who join later can only match by taking over the
    // first figure's mirrored scale.
    stage.hero->ChangeDirection(true);
    stage.hero->totalCharactor = 3;
    stage.hero->UpdateCharactorObj();
    ASSERT_EQ(stage.hero->listCharactorObj.size(), 3u);
    for (auto* figure : stage.hero->listCharactorObj)
        EXPECT_EQ(figure->transform().localScale(), Vector3(-1, 1, 1));
}

TEST(Hero, AGroupSizeOutsideOneToThreeLogsAndLeavesTheGroupEmpty) {
    ActorStage stage;
    stage.hero->totalCharactor = 4;
    stage.Frame();
    EXPECT_TRUE(stage.app.log().Contains("Max Charactor Count"));
    EXPECT_TRUE(stage.hero->listCharactorObj.empty());
}

namespace {

struct HealthCase {
    int value;
    const char* shown;
};

class PowerLabel : public ::testing::TestWithParam<HealthCase> {};

}  // namespace

// The stored health and the shown text must agree after clamping, so -5 is kept as 0 and shown as
// "0".
TEST_P(PowerLabel, HeroAndEnemyClampAtZeroAndShowTheNumber) {
    const HealthCase c = GetParam();
    ActorStage stage;
    Enemy& enemy = stage.AddEnemy("enemy_sword", WeaponType::Sword, 5);
    stage.Frame();

    stage.hero->SetHealth(c.value);
    enemy.SetHealth(c.value);

    EXPECT_EQ(stage.hero->Health(), std::max(0, c.value));
    EXPECT_EQ(stage.heroLabel->text(), c.shown);
    EXPECT_EQ(enemy.Health(), std::max(0, c.value));
    EXPECT_EQ(enemy.healthText->text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Values, PowerLabel,
                         ::testing::Values(HealthCase{-5, "0"}, HealthCase{0, "0"},
                                           HealthCase{7, "7"}, HealthCase{12345, "12345"}));

TEST(Hero, StartShowsTheTemplatePower) {
    ActorStage stage;
    // Written to the field directly rather than through SetHealth, so it is the first frame that
    // has to bring the label up to date.
    stage.hero->health = 9;
    stage.Frame();
    EXPECT_EQ(stage.heroLabel->text(), "9");
}

namespace {

// authoredLeft tells which way the figure faces as drawn, and so which argument leaves its scale
// unmirrored.
struct FacingCase {
    bool authoredLeft;
    std::vector<bool> turns;  // ChangeDirection arguments, in order
    float expectedX;
};

class HeroFacing : public ::testing::TestWithParam<FacingCase> {};

}  // namespace

TEST_P(HeroFacing, ChangeDirectionSetsRatherThanToggles) {
    const FacingCase c = GetParam();
    ActorStage stage;
    stage.hero->isLeftDirection = c.authoredLeft;
    stage.hero->charactor1->transform().SetLocalScale({0.8f, 0.8f, 1});
    stage.Frame();
    for (bool turn : c.turns) stage.hero->ChangeDirection(turn);
    EXPECT_FLOAT_EQ(stage.hero->charactor1->transform().localScale().x, c.expectedX);
    EXPECT_FLOAT_EQ(stage.hero->charactor1->transform().localScale().y, 0.8f);
}

// A figure drawn facing right is mirrored to -0.8 by true, stays there on a second true, and
// returns to 0.8 on false. One drawn facing left is the reverse: true leaves it at 0.8 and false
// mirrors it.
INSTANTIATE_TEST_SUITE_P(Turns, HeroFacing,
                         ::testing::Values(FacingCase{false, {true}, -0.8f},
                                           FacingCase{false, {true, true}, -0.8f},
                                           FacingCase{false, {true, false}, 0.8f},
                                           FacingCase{true, {false}, -0.8f},
                                           FacingCase{true, {true}, 0.8f}));

// The number of swings also selects the speed, and all three figures must share it.
TEST(Hero, FightingFourSwingsAtOneAndAHalfAndTwoAtOne) {
    for (int swings : {2, 4}) {
        ActorStage stage;
        stage.hero->totalCharactor = 3;
        stage.Frame();
        CompletionCounter attacks(*stage.hero->charactor1, "blue_attack");
        stage.ClearSounds();

        stage.hero->Fighting(swings);
        // The look only animates: whether the level is fighting is the level's own rule.
        EXPECT_FALSE(stage.level->fighting);
        for (auto* figure : stage.hero->listCharactorObj)
            EXPECT_FLOAT_EQ(figure->timeScale(), swings == 4 ? 1.5f : 1.0f);

        // Ample time for either series: two swings at 0.867 s take about 1.7 s, and four at 0.578
        // s about 2.3 s.
        stage.Run(6);
        // This gives 3 + 1 = 4 sounds for two swings and 3 + 3 = 6 for four. The crowd loop starts
        // once for the whole fight.
        EXPECT_EQ(attacks.count(), swings) << swings;
        // Three figures sound together in the first round; later rounds sound once.
        EXPECT_EQ(stage.CountSound("swordMc"), 3 + (swings - 1)) << swings;
        EXPECT_EQ(stage.CountSound("crowdBattle"), 1);
    }
}

TEST(Hero, WeaponSoundFollowsTheSwingByAQuarterSecond) {
    ActorStage stage;
    stage.Frame();
    stage.ClearSounds();
    stage.hero->Fighting(2);
    // Stops two frames short of the quarter second; the next two frames reach it, which pins the
    // delay without relying on an exact frame.
    stage.Run(0.25 - 2 * platform::HeadlessApp::kFrame);
    EXPECT_EQ(stage.CountSound("swordMc"), 0);
    stage.Frame(2);
    EXPECT_EQ(stage.CountSound("swordMc"), 1);
}

TEST(Hero, SwapWeaponGivesEveryFigureTheNewSkeletonData) {
    ActorStage stage;
    stage.hero->totalCharactor = 2;
    stage.Frame();
    auto archer = ActorStage::Rig("hero_archery");

    stage.hero->SwapWeapon(WeaponType::Archery, archer);

    EXPECT_EQ(stage.hero->weaponType, WeaponType::Archery);
    for (auto* figure : stage.hero->listCharactorObj) EXPECT_EQ(figure->skeletonData(), archer);
    // The archer's victory is spelt his own way.
    stage.hero->VictoryAnimWhenMerge();
    stage.Run(0.1);
    for (auto* figure : stage.hero->listCharactorObj)
        EXPECT_EQ(figure->currentAnimationName(), "blue_victorry");
}

// A figure that joins after the hero has changed weapons carries the new weapon too, not the
// one the level started with (an ally's merge grows the group without a swap).
TEST(Hero, AFigureThatJoinsAfterASwapCarriesTheNewWeapon) {
    ActorStage stage;
    stage.Frame();
    auto archer = ActorStage::Rig("hero_archery");
    stage.hero->SwapWeapon(WeaponType::Archery, archer);

    // From a fresh start 20 is exactly the first threshold, so one figure joins. The rest depends
    // on that, hence the assert.
    ASSERT_TRUE(stage.hero->UpgradeLevel(20));
    stage.hero->UpdateCharactorObj();

    ASSERT_EQ(stage.hero->listCharactorObj.size(), 2u);
    for (auto* figure : stage.hero->listCharactorObj) EXPECT_EQ(figure->skeletonData(), archer);
    // Looked at by name as well as through the list, so it must hold the new data even if it has
    // not joined the group of two.
    EXPECT_EQ(stage.hero->charactor3->skeletonData(), archer);
}

TEST(Hero, VictoryOfOtherWeaponsAndTheLabelsHideOnlyOnTheFullVictory) {
    ActorStage stage;
    stage.Frame();
    // The victory played on a merge leaves the power label showing, because the level goes on;
    // VictoryAnim below hides it.
    stage.hero->VictoryAnimWhenMerge();
    stage.Run(0.1);
    EXPECT_EQ(stage.hero->charactor1->currentAnimationName(), "blue_victory");
    EXPECT_TRUE(stage.heroLabel->gameObject().activeSelf());

    stage.hero->VictoryAnim();
    stage.Run(0.1);
    EXPECT_FALSE(stage.heroLabel->gameObject().activeSelf());
}

TEST(Hero, DoLoseHidesTheGroupStopsTheFightAndEnemiesCelebrate) {
    ActorStage stage;
    Enemy& enemy = stage.AddEnemy("enemy_sword", WeaponType::Sword, 5);
    stage.Frame();
    // Set by hand because Fighting does not set it. It must still be true after DoLose.
    stage.level->fighting = true;
    stage.hero->Fighting(2);
    stage.ClearSounds();

    stage.hero->DoLose();

    EXPECT_TRUE(stage.level->fighting);  // the level, not the look, ends its fight
    EXPECT_FALSE(stage.heroLabel->gameObject().activeSelf());
    EXPECT_FALSE(stage.hero->charactor1->gameObject().activeSelf());
    EXPECT_EQ(stage.CountSound("charactorFail"), 1);
    EXPECT_FALSE(stage.LoopPlaying("crowdBattle"));
    // The hero's side changes at once, but the enemies are given a moment before they must be
    // celebrating.
    stage.Run(0.2);
    EXPECT_TRUE(enemy.isWin);
    EXPECT_EQ(enemy.listenemiesObj[0]->currentAnimationName(), "red_victory");
}

TEST(Hero, DoWinAndDoIdleEndTheFightStanding) {
    ActorStage stage;
    stage.Frame();
    stage.level->fighting = true;
    stage.hero->Fighting(2);
    EXPECT_TRUE(stage.LoopPlaying("crowdBattle"));
    // The loop is checked before this line; clearing then leaves only the sounds of DoWin to
    // count.
    stage.ClearSounds();
    stage.hero->DoWin();
    EXPECT_TRUE(stage.level->fighting);  // the level, not the look, ends its fight
    EXPECT_FALSE(stage.LoopPlaying("crowdBattle"));
    // DoWin ends one fight and stands the hero idle; it does not play the victory clip.
    EXPECT_EQ(stage.hero->charactor1->currentAnimationName(), "blue_idle");
    EXPECT_EQ(stage.CountSound("lineWin"), 1);

    stage.hero->Moving();
    EXPECT_EQ(stage.hero->charactor1->currentAnimationName(), "blue_move");
    EXPECT_TRUE(stage.LoopPlaying("step"));
    // Idling must end the footstep loop as well as the moving animation.
    stage.hero->DoIdle();
    EXPECT_EQ(stage.hero->charactor1->currentAnimationName(), "blue_idle");
    EXPECT_FALSE(stage.LoopPlaying("step"));
}

TEST(Hero, TrapHitFlashesTheLabelThreeTimesEndingWhite) {
    ActorStage stage;
    stage.hero->hitColor = {1, 0, 0, 1};
    stage.Frame();
    stage.hero->HitTrapAnim();
    EXPECT_EQ(stage.hero->charactor1->currentAnimationName(), "blue_hit");

    stage.hero->AnimTextHitTrap();
    // Seeded with the colour right after the call, so the first red must be set at once and not a
    // frame later.
    std::vector<platform::Color> seen{stage.heroLabel->color()};
    for (int frame = 0; frame < 40; ++frame) {
        stage.Frame();
        // Only changes are recorded, so however long each colour lasts, three flashes leave six
        // entries.
        if (!(stage.heroLabel->color() == seen.back())) seen.push_back(stage.heroLabel->color());
    }
    const platform::Color red{1, 0, 0, 1}, white = platform::Color::White();
    EXPECT_EQ(seen, (std::vector<platform::Color>{red, white, red, white, red, white}));
}

TEST(Hero, LabelMovesAboveTheMiddleOfTheGroup) {
    for (int figures : {2, 3}) {
        ActorStage stage;
        stage.hero->totalCharactor = figures;
        // Starts well away from the group in x and y so that the move shows. The depth of 2 must
        // survive it.
        stage.heroLabel->transform().SetPosition({5, 5, 2});
        stage.Frame();
        stage.hero->UpdateHealthTextPos();
        // The label has not moved after 0.05 s and has arrived by 0.2 s, so the move is delayed,
        // not immediate.
        stage.Run(0.05);
        EXPECT_EQ(stage.heroLabel->transform().position(), Vector3(5, 5, 2));  // not yet
        stage.Run(0.15);
        // Two figures are centred at x = -0.2 with the label at height 1.0; three are centred at 0
        // with the label at 1.2.
        const float midX = figures == 2 ? -0.2f : 0.0f;
        const Vector3 at = stage.heroLabel->transform().position();
        EXPECT_NEAR(at.x, midX, 1e-5);
        EXPECT_NEAR(at.y, figures == 2 ? 1.0f : 1.2f, 1e-5);
        EXPECT_FLOAT_EQ(at.z, 2);
    }
}

// The swings keep step with the fight's numbers: each lasts 0.867 s, or 0.578 s against a
// boss, to one frame (a swing that starts in a frame counts from the next one, as a wait does).
TEST(Hero, EachSwingLastsOneBeatOfTheFight) {
    for (int swings : {2, 4}) {
        ActorStage stage;
        stage.Frame();
        // The start time goes in first, so the first swing is measured like the others and the
        // list ends with one entry more than there are swings.
        std::vector<double> finished{stage.app.time().time()};
        stage.hero->charactor1->SubscribeComplete(&finished, [&](const platform::TrackEntry& e) {
            if (e.animationName == "blue_attack") finished.push_back(stage.app.time().time());
        });
        stage.hero->Fighting(swings);
        stage.Run(4);
        // Four swings mark the boss fight, played at 1.5 times the speed: 0.867 / 1.5 = 0.578 s.
        const double beat = swings == 4 ? 0.867 / 1.5 : 0.867;
        ASSERT_EQ(finished.size(), static_cast<size_t>(swings) + 1);
        for (int k = 1; k <= swings; ++k)
            EXPECT_NEAR(finished[k] - finished[k - 1], beat, platform::HeadlessApp::kFrame + 1e-6)
                << swings << " swings, swing " << k;
        // The callback refers to finished, which is destroyed before the stage because it was
        // declared after it. The callback therefore has to go first.
        stage.hero->charactor1->UnsubscribeAllComplete(&finished);
    }
}

/*
 * Exercises the controller outside level loading: screen scaling, progress and popups after a win
 * or loss, the way line and its arrow, growth effects, weapon skeletons, counting text and
 * start-up. Most tests build a RulesBoard, set what start-up reads, call Begin, then call one
 * method and step the app frame by frame. Waits are counted in frames of 1/60 s. Progress lives in
 * SectionSettings, apart from the controller, so tests that depend on it store their own values
 * first.
 */
#include <gtest/gtest.h>

#include "board/Path.h"
#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "persist/SectionSettings.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "rules/RulesBoard.h"

namespace {

using platform::Vector3;
using rulestest::RulesBoard;

// match is the expected matchWidthOrHeight: 0 scales by width, 1 by height, and 0.5 weighs both.
struct AspectCase {
    const char* name;
    platform::Vector2 screen;
    float match;
};

class ScreenShape : public ::testing::TestWithParam<AspectCase> {};

TEST_P(ScreenShape, TallScreensScaleByWidthAndWideOnesByHeight) {
    const AspectCase& c = GetParam();
    RulesBoard board;
    // The screen size and both scalers have to be in place before Begin, because the match is
    // chosen at start-up.
    board.app.engine().Get<platform::Screen>().SetSize(c.screen);
    platform::Camera::CreateMain(board.app.scene());
    // Both scalers start at 0.5, the value that the 9:16 case must still find afterwards.
    auto& play = board.app.scene().CreateObject("play").AddComponent<platform::CanvasScaler>(0.5f);
    auto& capture =
        board.app.scene().CreateObject("capture").AddComponent<platform::CanvasScaler>(0.5f);
    board.controller->canvasScaler = &play;
    board.controller->captureCanvasScaler = &capture;
    board.Begin();
    // Exact comparison works here, because 0, 0.5 and 1 have exact float values.
    EXPECT_EQ(play.matchWidthOrHeight(), c.match) << c.name;
    EXPECT_EQ(capture.matchWidthOrHeight(), c.match) << c.name;
}

// Height over width is 1280 / 720 = 1.78, 1440 / 720 = 2 and 1024 / 768 = 1.33. The first keeps
// the middle value, the taller screen goes to 0 and the squarer one to 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenShape,
    ::testing::Values(AspectCase{"NineBySixteenKeepsTheScene", {720, 1280}, 0.5f},
                      AspectCase{"NineByEighteenScalesByWidth", {720, 1440}, 0.f},
                      AspectCase{"ThreeByFourScalesByHeight", {768, 1024}, 1.f}),
    [](const auto& p) { return std::string(p.param.name); });

// level is the level being won and biggest the furthest one stored before the win. upperIQ is the
// value that the win popup must be opened with.
struct ProgressCase {
    const char* name;
    int level, biggest;
    bool upperIQ;
    int biggestAfter, currentAfter;
};

class DoWinProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(DoWinProgress, AdvancesProgressAndOpensThePopupThreeQuartersOfASecondLater) {
    const ProgressCase& c = GetParam();
    RulesBoard board;
    SectionSettings::SetBiggestPlayLevel(c.biggest);
    board.controller->currentLevelID = c.level;
    int heard = 0;
    const Callback<> listener(CallbackKey{&heard, 1}, [&heard] { ++heard; });
    EventDispacher<>::AddListener(EventName::DoWin, listener);

    board.controller->DoWin();
    // The listener refers to the local counter, so it has to be removed before the test returns.
    // Doing it before the first ASSERT covers an early return as well.
    EventDispacher<>::RemoveListener(EventName::DoWin, listener);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), c.biggestAfter) << c.name;
    EXPECT_EQ(SectionSettings::CurrentLevel(), c.currentAfter) << c.name;
    // The controller's id moves on within DoWin itself, so the "complete" report below must carry
    // the old id although currentLevelID has already changed.
    EXPECT_EQ(board.controller->currentLevelID, c.currentAfter) << c.name;
    ASSERT_NE(board.screens.Find("complete"), nullptr);
    EXPECT_EQ(board.screens.Find("complete")->value, c.level);  // the won level's id

    // 0.75 s is 45 frames: after 44 the popup must still be closed, and the next frame opens it.
    board.app.RunFrames(44);
    EXPECT_EQ(board.screens.Find("win popup"), nullptr);
    board.app.RunFrame();
    ASSERT_NE(board.screens.Find("win popup"), nullptr);
    EXPECT_EQ(board.screens.Find("win popup")->value, c.upperIQ) << c.name;
}

// The current level becomes level + 1 but at most 65, and the furthest level never goes down:
// winning 3 with 9 reached gives current 4 and furthest 9. upperIQ is true where the won level was
// the furthest one, which includes replaying level 65.
INSTANTIATE_TEST_SUITE_P(
    Levels, DoWinProgress,
    ::testing::Values(ProgressCase{"FurthestLevelMovesBothOn", 7, 7, true, 8, 8},
                      ProgressCase{"ReplayedLevelLeavesTheFurthestAlone", 3, 9, false, 9, 4},
                      ProgressCase{"SecondToLastReachesTheLast", 64, 64, true, 65, 65},
                      ProgressCase{"LastLevelStaysLast", 65, 65, true, 65, 65}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DoLose, OpensTheLosePopupLaterAndLeavesProgressAlone) {
    RulesBoard board;
    SectionSettings::SetBiggestPlayLevel(5);
    board.controller->currentLevelID = 5;
    int heard = 0;
    // Listens for the win event to prove that losing does not send it.
    const Callback<> listener(CallbackKey{&heard, 2}, [&heard] { ++heard; });
    EventDispacher<>::AddListener(EventName::DoWin, listener);
    board.controller->DoLose();
    EventDispacher<>::RemoveListener(EventName::DoWin, listener);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(board.screens.Find("fail")->value, 5);
    // The loading popup is closed at once, while the lose popup waits the same 45 frames as the
    // win popup.
    EXPECT_NE(board.screens.Find("close loading ads"), nullptr);
    board.app.RunFrames(44);
    EXPECT_EQ(board.screens.Find("lose popup"), nullptr);
    board.app.RunFrame();
    EXPECT_NE(board.screens.Find("lose popup"), nullptr);
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 5);
    EXPECT_EQ(board.controller->currentLevelID, 5);
}

TEST(WayLine, ThreeHoleRouteDrawsEightyOnePointsAndTheArrowAlongTheLastStretch) {
    RulesBoard board;
    Hole& a = board.AddHole("a", {0, 0, 0});
    Hole& b = board.AddHole("b", {4, 0, 2});
    Hole& c = board.AddHole("c", {4, 3, 0});
    board.PutHeroAt(a);
    // The hero and hole b have a z other than 0, so the z check below shows that the line is laid
    // flat.
    board.hero->transform().SetPosition({0, 0, 1});
    board.Begin();
    Dijkstras::Path path;
    path.m_Nodes = {&a, &b, &c};
    board.level->PlaceWayLine(path);

    const auto& points = board.level->wayPoints;
    // Each stretch is cut into 40 steps. The first leaves out its start and gives points 0 to 39,
    // beginning at 4 / 40 = 0.1; the second keeps its start and gives points 40 to 80.
    ASSERT_EQ(points.size(), 81u);
    EXPECT_EQ(points.front(), (Vector3{0.1f, 0, 0}));
    EXPECT_EQ(points[40], (Vector3{4, 0, 0}));  // the corner starts the second stretch
    EXPECT_EQ(points.back(), (Vector3{4, 3, 0}));
    for (const auto& p : points) EXPECT_EQ(p.z, 0.f);
    EXPECT_TRUE(board.controller->arrowObj->activeSelf());
    EXPECT_EQ(board.controller->arrowObj->transform().position(), (Vector3{4, 3, 0}));
    // The last stretch runs straight up from {4, 0} to {4, 3}, so the arrow turns to 90 degrees,
    // whatever the direction of the first stretch.
    EXPECT_NEAR(board.controller->arrowObj->transform().eulerAngles().z, 90.f, 1e-3);
}

TEST(WayLine, StraightLineOfTheSecondVariantLeavesOutItsStart) {
    RulesBoard board;
    board.Begin();
    board.level->PlaceWayLine(Vector3{0, 0, 4}, Vector3{0, -2, 4});
    const auto& points = board.level->wayPoints;
    // One stretch without its start gives 40 points, 2 / 40 = 0.05 apart, with the z of 4 dropped.
    ASSERT_EQ(points.size(), 40u);
    EXPECT_EQ(points.front(), (Vector3{0, -0.05f, 0}));
    EXPECT_EQ(points.back(), (Vector3{0, -2, 0}));
    // A line pointing down is expected as -90, not as the equal angle 270.
    EXPECT_NEAR(board.controller->arrowObj->transform().eulerAngles().z, -90.f, 1e-3);
}

TEST(WayLine, LineShrinksBehindTheWalkingHeroAndEmptiesAtTheEnd) {
    RulesBoard board;
    Hole& a = board.AddHole("a", {0, 0, 0});
    Hole& b = board.AddHole("b", {4, 0, 0});
    board.PutHeroAt(a);
    board.hero->transform().SetPosition({0, 0.1f, 0});
    board.Begin();
    Dijkstras::Path path;
    path.m_Nodes = {&a, &b};
    board.level->PlaceWayLine(path);
    auto* line = board.controller->wayLine;
    // The first trimming step runs at once: the hero stands within 0.3 of the first two points.
    EXPECT_EQ(line->positionCount(), 39);
    size_t before = line->GetPositions().size();
    // The hero moves 0.5 per frame while the points lie 0.1 apart, so each frame has points to
    // drop. The last position is 3.5, far enough from the end at 4 that the line still has a front
    // point to read.
    for (float x = 0.5f; x < 3.7f; x += 0.5f) {
        board.hero->transform().SetPosition({x, 0, 0});
        board.app.RunFrame();
        EXPECT_LT(line->GetPositions().size(), before) << "at x " << x;
        before = line->GetPositions().size();
        // No remaining point may lie more than 0.3 behind the hero.
        EXPECT_GT(line->GetPositions().front().x, x - 0.3f);
    }
    EXPECT_TRUE(board.controller->arrowObj->activeSelf());
    // At 3.95 the hero is 0.05 from the last point, so the rest of the line goes, and the arrow
    // with it.
    board.hero->transform().SetPosition({3.95f, 0, 0});
    board.app.RunFrame();
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_FALSE(board.controller->arrowObj->activeSelf());
}

TEST(WayLine, HidingTheArrowEmptiesTheLine) {
    RulesBoard board;
    board.Begin();
    board.level->PlaceWayLine(Vector3{0, 3, 0}, Vector3{4, 3, 0});
    board.controller->HideArrowObj();
    EXPECT_EQ(board.controller->wayLine->positionCount(), 0);
    EXPECT_FALSE(board.controller->arrowObj->activeSelf());
    // Later frames must not put points back, so hiding has to end the trimming that PlaceWayLine
    // started.
    board.app.RunFrames(3);
    EXPECT_EQ(board.controller->wayLine->positionCount(), 0);
}

struct EffectCase {
    const char* name;
    bool levelUp;
    Vector3 expected;
};

class GrowthEffects : public ::testing::TestWithParam<EffectCase> {};

TEST_P(GrowthEffects, PlayAtTheirOffsetFromTheHero) {
    const EffectCase& c = GetParam();
    RulesBoard board;
    board.Begin();
    // The z of 7 is there to show that the effects do not take it over: both are expected at z 0.
    board.hero->transform().SetPosition({1, 2, 7});
    if (c.levelUp)
        board.controller->PlaceLevelUpAnim(board.hero->gameObject());
    else
        board.controller->PlaceMergeAnim(board.hero->gameObject());
    auto* effect = c.levelUp ? board.controller->levelUpSkeleton : board.controller->mergeSkeleton;
    EXPECT_EQ(effect->transform().position(), c.expected) << c.name;
    EXPECT_EQ(effect->currentAnimationName(), "animation");
    // The effect plays once on track 0; a looping one would go on after the hero has grown.
    EXPECT_FALSE(effect->GetCurrent(0)->loop);
}

// From the hero at {1, 2}, the level-up effect stands 0.3 higher, at y 2.3, and the merge effect
// 0.1 to the left and 0.1 lower, at {0.9, 1.9}.
INSTANTIATE_TEST_SUITE_P(Effects, GrowthEffects,
                         ::testing::Values(EffectCase{"LevelUp", true, {1, 2.3f, 0}},
                                           EffectCase{"Merge", false, {0.9f, 1.9f, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SwapCharactorWeapon, HeroTakesTheSkeletonOfTheWeaponAndAllyChangesNothing) {
    RulesBoard board;
    board.Begin();
    // Builds the smallest skeleton needed here, a name and one root bone, so that the name tells
    // which asset the hero received.
    auto rig = [](const char* name) {
        return platform::SkeletonData::Parse(
            std::string(R"({"name":")") + name + R"(","bones":[{"name":"root"}]})", name);
    };
    auto* gc = board.controller;
    gc->swordDataAsset = rig("sword");
    gc->archeryDataAsset = rig("archery");
    gc->spearDataAsset = rig("spear");
    gc->maceDataAsset = rig("mace");
    gc->shieldDataAsset = rig("shield");
    gc->swordShieldDataAsset = rig("swordShield");
    // Sword comes last, so the hero holds it when NoneWeapon is tried afterwards; that call must
    // change neither the weapon type nor the skeleton.
    const std::pair<WeaponType, const char*> table[] = {{WeaponType::Archery, "archery"},
                                                        {WeaponType::Spear, "spear"},
                                                        {WeaponType::Mace, "mace"},
                                                        {WeaponType::Shield, "shield"},
                                                        {WeaponType::SwordShield, "swordShield"},
                                                        {WeaponType::Sword, "sword"}};
    for (const auto& [weapon, name] : table) {
        gc->SwapCharactorWeapon(weapon);
        EXPECT_EQ(board.hero->weaponType, weapon);
        EXPECT_EQ(board.hero->charactor1->skeletonData()->name(), name);
    }
    gc->SwapCharactorWeapon(WeaponType::NoneWeapon);
    EXPECT_EQ(board.hero->weaponType, WeaponType::Sword);
    EXPECT_EQ(board.hero->charactor1->skeletonData()->name(), "sword");
}

TEST(UpdateText, CountsUpWithTwoDecimalsAndEndsOnTheTargetBeforeTheCallback) {
    RulesBoard board;
    auto& text = board.Label("iq", nullptr);
    board.Begin();
    std::vector<std::string> shown;
    std::string atCallback;
    // The callback copies the text at the moment it runs, so the check shows that the target was
    // already written by then. The copy also ends the loop below, since it is empty until that
    // moment.
    board.controller->UpdateText(97, 97.5f, &text, 0.5f,
                                 Callback<>([&] { atCallback = text.text(); }));
    // Read before any frame has run: the start value must be visible at once.
    shown.push_back(text.text());
    // 0.5 s is about 30 frames, so 40 leaves some room and still ends the loop if the callback
    // does not come.
    for (int f = 0; f < 40 && atCallback.empty(); ++f) {
        board.app.RunFrame();
        shown.push_back(text.text());
    }
    EXPECT_EQ(shown.front(), "97");
    EXPECT_EQ(atCallback, "97.5");
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(std::stof(shown[i]), std::stof(shown[i - 1]));
        // A whole number is shown without a dot, so the limit of two decimals applies only where
        // there is one.
        const auto dot = shown[i].find('.');
        if (dot != std::string::npos) {
            EXPECT_LE(shown[i].size() - dot - 1, 2u) << shown[i];
        }
    }
    // Trailing zeros are dropped, so 98 stays "98", and a third decimal is rounded: 97.456 becomes
    // "97.46".
    EXPECT_EQ(GameController::FormatCount(98.f), "98");
    EXPECT_EQ(GameController::FormatCount(97.456f), "97.46");
}

}  // namespace

namespace {

// storedCurrent is the level saved before the controller exists, and expectedID is the one it must
// start with.
struct StartupCase {
    const char* name;
    bool unlockAll;
    int storedCurrent;
    int expectedID;
};

class ControllerStartup : public ::testing::TestWithParam<StartupCase> {};

TEST_P(ControllerStartup, ReadsTheCurrentLevelAndHonoursUnlockAll) {
    const StartupCase& c = GetParam();
    platform::HeadlessApp app;
    // Stored before the controller is created, because the controller takes its level id from the
    // settings at start-up.
    SectionSettings::SetCurrentLevel(c.storedCurrent);
    platform::Scene& scene = app.scene();
    scene.BeginBatch();  // the scene's values are in place before start-up, as in a scene file
    auto& controller = scene.CreateObject("GameController").AddComponent<GameController>();
    controller.unlockAllLevel = c.unlockAll;
    scene.EndBatch();
    EXPECT_EQ(GameController::instance, &controller);
    EXPECT_EQ(controller.currentLevelID, c.expectedID) << c.name;
    EXPECT_FALSE(app.engine().Get<platform::Input>().multiTouchEnabled());
    if (c.unlockAll) {
        // Unlocking everything also overwrites the stored settings: the 7 saved above becomes 65,
        // both as furthest and as current level.
        EXPECT_EQ(SectionSettings::BiggestPlayLevel(), SectionSettings::TotalLevel);
        EXPECT_EQ(SectionSettings::CurrentLevel(), SectionSettings::TotalLevel);
    }
}

INSTANTIATE_TEST_SUITE_P(Switches, ControllerStartup,
                         ::testing::Values(StartupCase{"StoredLevel", false, 7, 7},
                                           StartupCase{"UnlockAll", true, 7, 65}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

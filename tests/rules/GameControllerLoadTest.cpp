/*
 * Loads level files through the controller and checks what is left on the board, in the stored
 * progress and in the recorded screen calls. LoadBoard gives the controller separate parents for
 * the live level and its picture copy before start-up. The tests then load, reload, fail to load,
 * skip or win, and read back the current level, the copy and the order of the calls. Progress that
 * a load depends on is stored in SectionSettings before the load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Princess.h"
#include "actors/Wolf.h"
#include "audio/SoundManager.h"
#include "core/InputManager.h"
#include "persist/SectionSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/Canvas.h"
#include "rules/RulesBoard.h"

namespace {

using platform::GameObject;
using rulestest::RulesBoard;

const std::string kLevels = std::string(VELMORA_TEST_DATA) + "/levels/";

// The calls the controller made, by name, in order, from index `from` on.
std::vector<std::string> CallNames(const rulestest::RecordingScreens& screens, size_t from = 0) {
    // A test notes calls.size() before an action and passes it as `from`, so that earlier calls
    // stay out of the comparison. With nothing recorded since, the result is empty.
    std::vector<std::string> names;
    for (size_t i = from; i < screens.calls.size(); ++i) names.push_back(screens.calls[i].what);
    return names;
}

// Both parents are set before Begin, so the controller has them when it starts. The picture parent
// stands at x 50, away from the parent of the live level.
struct LoadBoard : RulesBoard {
    LoadBoard() {
        controller->levelParent = &app.scene().CreateObject("levels").transform();
        GameObject& capture = app.scene().CreateObject("capture");
        capture.transform().SetPosition({50, 0, 0});
        controller->captureParent = &capture.transform();
        Begin();
    }
};

TEST(LoadLevel, BuildsTheLevelAndAPictureCopyThenReportsToTheBridgeInOrder) {
    LoadBoard board;
    GameController& controller = *board.controller;
    // The arrow and the line are given leftovers from earlier play, so the checks below show that
    // loading clears them.
    controller.arrowObj->SetActive(true);
    controller.wayLine->SetPositions({{0, 0, 0}, {1, 0, 0}});
    // Level 7 with progress at 9 is not a fresh first level, so "hide hint icon" must not appear
    // among the calls.
    SectionSettings::SetBiggestPlayLevel(9);

    controller.LoadLevelFile(kLevels + "full.json", 7);

    // Comparing the whole list checks the order and also that no further call was made.
    EXPECT_EQ(CallNames(board.screens),
              (std::vector<std::string>{"caption", "load", "hint available", "skip available"}));
    for (const auto& call : board.screens.calls) {
        if (call.what != "caption") {
            EXPECT_EQ(call.value, 7) << call.what;
        }
    }
    EXPECT_EQ(controller.currentLevelID, 7);
    EXPECT_FALSE(controller.playBeforeLastLevel);
    EXPECT_EQ(controller.wayLine->positionCount(), 0);
    EXPECT_FALSE(controller.arrowObj->activeSelf());

    ASSERT_NE(controller.currentLevel, nullptr);
    ASSERT_NE(controller.currentLevelPrefabForCapture, nullptr);
    EXPECT_EQ(controller.currentLevelPrefab->transform().parent(), controller.levelParent);
    EXPECT_EQ(controller.currentLevelPrefabForCapture->transform().parent(),
              controller.captureParent);
    // The Level component sits on the root object of the loaded level, not on a child.
    EXPECT_EQ(&controller.currentLevel->gameObject(), controller.currentLevelPrefab);

    // The live level shows its numbers and takes taps; the copy is a still picture of it.
    Level* copy = controller.currentLevelPrefabForCapture->GetComponent<Level>();
    ASSERT_NE(copy, nullptr);
    // The loop below walks both lists with one index, so they must have equal length, and an empty
    // list would let it pass without checking anything.
    ASSERT_EQ(copy->listEnemies.size(), controller.currentLevel->listEnemies.size());
    ASSERT_FALSE(copy->listEnemies.empty());
    for (size_t i = 0; i < copy->listEnemies.size(); ++i) {
        const Enemy& live = *controller.currentLevel->listEnemies[i];
        const Enemy& still = *copy->listEnemies[i];
        // Every power number shows on the live board but the princess's (she is never
        // fought); the copy hides them all.
        const bool princess = dynamic_cast<const Princess*>(&live) != nullptr;
        EXPECT_EQ(live.healthText->gameObject().activeSelf(), !princess);
        EXPECT_FALSE(still.healthText->gameObject().activeSelf());
        EXPECT_EQ(still.gameObject().GetComponent<platform::Canvas>()->sortingOrder(), 3);
        EXPECT_FALSE(still.hasDangerZone);
        // Patrolling is switched off for the copy's wolves, because a picture must not change
        // after it is made.
        if (auto* wolf = dynamic_cast<const Wolf*>(&still)) {
            EXPECT_FALSE(wolf->canMoving);
        }
    }
    // full.json's bridge guard watches an outline and its wolf patrols; the live ones still do.
    const auto& live = controller.currentLevel->listEnemies;
    // At least one live enemy must have a danger zone and one wolf must move; otherwise the checks
    // that these are off in the copy would prove nothing about this file.
    EXPECT_TRUE(
        std::any_of(live.begin(), live.end(), [](const Enemy* e) { return e->hasDangerZone; }));
    EXPECT_TRUE(std::any_of(live.begin(), live.end(), [](const Enemy* e) {
        auto* wolf = dynamic_cast<const Wolf*>(e);
        return wolf && wolf->canMoving;
    }));
    EXPECT_FALSE(copy->charactor->healthText->gameObject().activeSelf());
    EXPECT_TRUE(controller.currentLevel->inputManager->enabled);
    // Both levels exist at once, so only the live one may react to input.
    EXPECT_FALSE(copy->inputManager->enabled);
    for (auto* collider :
         controller.currentLevelPrefabForCapture->GetComponentsInChildren<platform::Collider2D>())
        EXPECT_FALSE(collider->enabled);
    const auto liveColliders =
        controller.currentLevelPrefab->GetComponentsInChildren<platform::Collider2D>();
    // Guards the loop below against passing on an empty list. The live colliders must stay on
    // although those of the copy were turned off.
    EXPECT_FALSE(liveColliders.empty());
    for (auto* collider : liveColliders) EXPECT_TRUE(collider->enabled);
}

TEST(LoadLevel, LoadingTheShownLevelAgainRebuildsItFromItsTemplate) {
    LoadBoard board;
    GameController& controller = *board.controller;
    controller.LoadLevelFile(kLevels + "minimal.json", 3);
    board.app.RunFrame();
    GameObject* first = controller.currentLevelPrefab;
    GameObject* firstCopy = controller.currentLevelPrefabForCapture;
    // The ids are saved while the objects exist. After the reload the old pointers must not be
    // followed, but an id can still be looked up in the scene.
    const uint64_t firstId = first->id(), firstCopyId = firstCopy->id();
    // Changes the live level in two ways that a rebuild has to undo: power 99 must go back to the
    // file's 5, and the lost flag must be cleared.
    controller.currentLevel->charactor->SetHealth(99);
    controller.currentLevel->isLose = true;

    controller.LoadLevelFile(kLevels + "minimal.json", 3);
    // A frame passes before the scene is asked whether the old level and its copy are gone.
    board.app.RunFrame();

    EXPECT_NE(controller.currentLevelPrefab->id(), firstId);
    EXPECT_FALSE(board.app.scene().IsAlive(firstId));
    EXPECT_FALSE(board.app.scene().IsAlive(firstCopyId));
    EXPECT_EQ(controller.currentLevel->charactor->Health(), 5);
    EXPECT_FALSE(controller.currentLevel->isLose);
}

TEST(LoadLevel, ABadFileLeavesTheGameRunningWithNoLevelAndTheLoadersLine) {
    LoadBoard board;
    GameController& controller = *board.controller;
    controller.LoadLevelFile(kLevels + "minimal.json", 3);
    // A good level is loaded first, so the test can show that a failed load still removes the
    // level that was on the board.
    const uint64_t previous = controller.currentLevelPrefab->id();
    const size_t before = board.screens.calls.size();

    controller.LoadLevelFile(kLevels + "no-such-level.json", 4);
    board.app.RunFrames(3);

    // The caption is sent even when the file cannot be loaded, but "load" and the two availability
    // calls must not follow it.
    EXPECT_EQ(CallNames(board.screens, before), (std::vector<std::string>{"caption"}));
    EXPECT_EQ(controller.currentLevel, nullptr);
    EXPECT_EQ(controller.currentLevelPrefab, nullptr);
    EXPECT_EQ(controller.currentLevelPrefabForCapture, nullptr);
    EXPECT_FALSE(board.app.scene().IsAlive(previous));
    // The id moves to the requested level although the load failed, so currentLevelID alone does
    // not tell whether a level is on the board; currentLevel does.
    EXPECT_EQ(controller.currentLevelID, 4);
    const auto& lines = board.app.log().Lines();
    const auto errors = std::count_if(lines.begin(), lines.end(), [](const platform::LogLine& l) {
        return l.level == platform::LogLevel::Error;
    });
    // The failure is reported once; a second error line from a caller further up would fail the
    // test.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(board.app.log().Contains("no-such-level.json: "));
}

TEST(LoadLevel, AMissingTemplateIsAnErrorLineNotACrash) {
    LoadBoard board;
    board.controller->LoadLevel(0);
    board.app.RunFrame();
    EXPECT_EQ(board.controller->currentLevel, nullptr);
    // As with a bad file, the bridge must not be told that a level was loaded.
    EXPECT_EQ(board.screens.Find("load"), nullptr);
    EXPECT_FALSE(board.app.log().Lines().empty());
    EXPECT_EQ(board.app.log().Lines().back().level, platform::LogLevel::Error);
}

// id is the level being loaded and biggest the furthest level stored before the load. hintHidden
// and beforeLast are the results expected from those two numbers.
struct FreshCase {
    const char* name;
    int id, biggest;
    bool hintHidden, beforeLast;
};

class LoadLevelProgress : public ::testing::TestWithParam<FreshCase> {};

TEST_P(LoadLevelProgress, HidesTheHintIconOnlyOnAFreshFirstLevel) {
    const FreshCase& c = GetParam();
    LoadBoard board;
    SectionSettings::SetBiggestPlayLevel(c.biggest);
    // Every case loads the same file, so a different result can come only from the id and the
    // stored progress.
    board.controller->LoadLevelFile(kLevels + "minimal.json", c.id);
    EXPECT_EQ(board.screens.Find("hide hint icon") != nullptr, c.hintHidden) << c.name;
    EXPECT_EQ(board.controller->playBeforeLastLevel, c.beforeLast) << c.name;
}

// The hint icon is hidden only when id and biggest are both 1: {1, 2} changes one of them, {2, 2}
// changes both, and neither hides it. With 65 levels, playBeforeLastLevel is true for 64 but not
// for 65.
INSTANTIATE_TEST_SUITE_P(Levels, LoadLevelProgress,
                         ::testing::Values(FreshCase{"FreshInstallOnLevelOne", 1, 1, true, false},
                                           FreshCase{"LevelOneAfterReachingTwo", 1, 2, false,
                                                     false},
                                           FreshCase{"SecondLevelFresh", 2, 2, false, false},
                                           FreshCase{"SecondToLast", 64, 64, false, true},
                                           FreshCase{"Last", 65, 65, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LoadLevel, PlaysTheMusicOfTheLevelsType) {
    LoadBoard board;
    auto& sound = board.app.scene().CreateObject("sound").AddComponent<SoundManager>();
    const auto normal = platform::AudioClip::Make("normal", {});
    const auto boss = platform::AudioClip::Make("boss", {});
    // With a single clip in each list, the clip that plays shows which list was used, however a
    // clip is picked from it.
    sound.listMusicGamePlayNormal = {normal};
    sound.listMusicGamePlayBoss = {boss};
    board.app.RunFrame();

    board.controller->LoadLevelFile(kLevels + "full.json", 5);  // a boss level
    // The first music is in place as soon as the load returns. Changing from one piece to another
    // takes time, so the second check waits.
    EXPECT_EQ(sound.backgroundSound->clip(), boss);
    board.controller->LoadLevelFile(kLevels + "minimal.json", 6);
    board.app.RunSeconds(2.1);  // the cross-fade
    EXPECT_EQ(sound.backgroundSound->clip(), normal);
}

TEST(SkipButton, DoesNothingOutsidePlay) {
    LoadBoard board;
    board.controller->currentState = GameController::State::Menu;
    board.controller->OnSkipLevelButtonClick();
    // Even "skip pressed" must not be recorded, so the state has to be checked before anything is
    // reported.
    EXPECT_TRUE(board.screens.calls.empty());
}

TEST(SkipButton, AWatchedVideoSkipsToTheNextLevelAndClosesThePopup) {
    LoadBoard board;
    GameController& controller = *board.controller;
    SectionSettings::SetBiggestPlayLevel(1);
    controller.LoadLevelFile(kLevels + "minimal.json", 1);
    // The button works only during play, so the state is set by hand here.
    controller.currentState = GameController::State::Play;
    size_t from = board.screens.calls.size();

    controller.OnSkipLevelButtonClick();
    EXPECT_EQ(CallNames(board.screens, from),
              (std::vector<std::string>{"skip pressed", "open loading ads", "skip video"}));
    // The video request carries the id of the level being skipped, not of the one to come.
    EXPECT_EQ(board.screens.Find("skip video")->value, 1);
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 1);  // nothing moves before the reward

    from = board.screens.calls.size();
    // Runs the callback that the controller handed over with the video request, as if the video
    // had been watched to the end.
    board.screens.reward();
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 2);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 2);
    EXPECT_EQ(controller.currentLevelID, 2);
    const auto after = CallNames(board.screens, from);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), "caption");           // the next level is loaded...
    EXPECT_EQ(after.back(), "close loading ads");  // ...before the popup closes
}

TEST(NextLevel, LoadsTheLevelThatProgressPointsAt) {
    LoadBoard board;
    GameController& controller = *board.controller;
    SectionSettings::SetBiggestPlayLevel(1);
    controller.LoadLevelFile(kLevels + "minimal.json", 1);
    controller.DoWin();
    // DoWin has already moved the stored progress from 1 to 2, and NextLevel loads from that. It
    // is called without waiting for the win popup.
    controller.NextLevel();
    EXPECT_EQ(controller.currentLevelID, 2);
    ASSERT_NE(board.screens.Find("load"), nullptr);
    EXPECT_EQ(board.screens.calls.back().what, "skip available");
    // The value 2 ties this call to the second load, since the first one reported level 1.
    EXPECT_EQ(board.screens.calls.back().value, 2);
    EXPECT_NE(controller.currentLevel, nullptr);  // assets/levels/Level2.json
}

}  // namespace

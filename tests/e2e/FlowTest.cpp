// What frames a level: the bridge's reports, the popups after the outcome and the video
// loading popup of the skip button, all through the whole game scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Simulator.h"
#include "e2e/PlayFixture.h"
#include "flow/GameController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "services/LoadingAdsPopup.h"
#include "ui/BaseButton.h"
#include "ui/LosePopup.h"
#include "ui/WinPopup.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Runs frame by frame until `done` holds; the game time then, or a negative time.
template <class Done>
double RunUntil(Simulator& sim, Done done, double maxSeconds = 20) {
    for (int frame = 0; frame < maxSeconds * 60; ++frame) {
        if (done()) return sim.time();
        sim.Wait(kFrame);
    }
    return done() ? sim.time() : -1;
}

TEST(PlayFlow, AWonLevelIsReportedToTheBridgeInOrder) {
    Simulator sim = e2etest::Load("won.json", 3, 3);
    ASSERT_TRUE(sim.RunScript("tap guard; settle"));
    EXPECT_EQ(sim.Report().log,
              (std::vector<std::string>{"Load 03", "ButtonHintAvailable 03",
                                        "ButtonSkipAvailable 03", "ShowCrossAds", "Complete 03"}));
}

TEST(PlayFlow, ALostLevelIsReportedAsAFailure) {
    Simulator sim = e2etest::Load("fight-loss.json", 12, 12);
    ASSERT_TRUE(sim.RunScript("tap guard; settle; wait 1"));
    const std::vector<std::string> log = sim.Report().log;
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Fail 12");
}

TEST(PlayFlow, TheWinPopupOpensThreeQuartersOfASecondAfterTheWin) {
    Simulator sim = e2etest::Load("won.json", 3, 3);
    const GameScene::Parts& scene = *sim.scene();
    ASSERT_TRUE(sim.Tap("guard"));
    const double won = RunUntil(sim, [&] { return sim.outcome() == PlayOutcome::Won; });
    ASSERT_GT(won, 0);
    EXPECT_FALSE(scene.winPopup->gameObject().activeSelf());
    EXPECT_EQ(sim.controller()->currentState, GameController::State::Play);
    const double popup = RunUntil(sim, [&] { return scene.winPopup->gameObject().activeSelf(); });
    EXPECT_NEAR(popup - won, 0.75, kFrame + 1e-9);
    EXPECT_EQ(sim.controller()->currentState, GameController::State::Menu);
    EXPECT_FALSE(scene.losePopup->gameObject().activeSelf());
}

TEST(PlayFlow, TheLosePopupOpensThreeQuartersOfASecondAfterTheLoss) {
    Simulator sim = e2etest::Load("fight-loss.json", 3, 3);
    const GameScene::Parts& scene = *sim.scene();
    ASSERT_TRUE(sim.Tap("guard"));
    ASSERT_GT(RunUntil(sim, [&] { return sim.outcome() == PlayOutcome::Lost; }), 0);
    // The level hands its loss to the controller 0.5 s after the hero falls.
    const double reported = RunUntil(sim, [&] {
        const auto log = sim.Report().log;
        return !log.empty() && log.back() == "Fail 03";
    });
    const double popup = RunUntil(sim, [&] { return scene.losePopup->gameObject().activeSelf(); });
    EXPECT_NEAR(popup - reported, 0.75, kFrame + 1e-9);
    EXPECT_FALSE(scene.winPopup->gameObject().activeSelf());
}

TEST(PlayFlow, TheSkipButtonsLoadingPopupChecksAtZeroThreeAndSixSeconds) {
    Simulator sim = e2etest::Load("won.json", 3, 3);
    const LoadingAdsPopup& popup = *sim.scene()->loadingAds;
    const double pressed = sim.time();
    // The button's action itself (its press pulses for 0.1 s first).
    sim.scene()
        ->skipLevelButton->gameObject()
        .GetComponent<BaseButton>()
        ->completedAnimCallback.Invoke();
    EXPECT_TRUE(popup.isOpen);
    EXPECT_EQ(popup.countCheck, 1);  // the first check runs at once
    const double second = RunUntil(sim, [&] { return popup.countCheck == 2; });
    const double third = RunUntil(sim, [&] { return popup.countCheck == 3; });
    EXPECT_NEAR(second - pressed, 3.0, kFrame + 1e-9);
    EXPECT_NEAR(third - pressed, 6.0, kFrame + 1e-9);
    EXPECT_TRUE(popup.isOpen);  // closing takes a quarter of a second
    const double closed = RunUntil(sim, [&] { return !popup.isOpen; });
    EXPECT_NEAR(closed - pressed, 6.25, kFrame + 1e-9);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    sim.Wait(3.5);
    EXPECT_EQ(popup.countCheck, 3);  // no check after the third
    // No video came, so the level stays as it was.
    EXPECT_EQ(sim.controller()->currentLevelID, 3);
    EXPECT_EQ(sim.Report().biggestPlayLevel, 3);
    const std::vector<std::string> log = sim.Report().log;
    EXPECT_EQ(std::vector<std::string>(log.begin() + 3, log.begin() + 5),
              (std::vector<std::string>{"ButtonSkipOffIn 03", "Show Reward Skip level 03"}));
}

}  // namespace

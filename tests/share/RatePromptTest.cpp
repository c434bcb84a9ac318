#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/ScreensFixture.h"
#include "services/Bridge.h"
#include "share/RateController.h"
#include "ui/GamePlay.h"
#include "ui/LosePopup.h"
#include "ui/RatePopup.h"
#include "ui/UIController.h"
#include "ui/WinPopup.h"

namespace {

using screenstest::GameFixture;

struct RateFixture : ::testing::Test {
    GameFixture f{false, 60};  // a returning player who may go anywhere up to level 60
    RateController& rate = *f.game.share.rateController;
    RatePopup& popup = *f.game.share.ratePopup;

    bool PromptShown() const { return popup.gameObject().activeSelf(); }

    // Asks the controller at `level` and lets the 0.1 s opening delay pass.
    bool AskAt(int level) {
        f.controller().currentLevelID = level;
        rate.CheckRateStatus();
        f.app.RunSeconds(0.2);
        bool shown = PromptShown();
        if (shown) {
            f.TapWidget(*f.game.share.rateCloseButton);  // a real touch, over the dim panel
            EXPECT_FALSE(PromptShown());
        }
        return shown;
    }
};

TEST_F(RateFixture, WinningLevelFiveOpensThePromptAThirdOfASecondAfterTheWinPopup) {
    f.controller().LoadLevel(5);
    f.game.gamePlay->OnOpen();
    f.controller().DoWin();
    f.app.RunFrames(45);
    ASSERT_TRUE(f.game.winPopup->gameObject().activeSelf());
    // 0.25 s on the rate controller, then 0.1 s to open: 21 frames of 1/60 s.
    f.app.RunFrames(20);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(RateController::RateLevel(), 6);  // moved when the check decided
    f.app.RunFrame();
    EXPECT_TRUE(PromptShown());
    // The box grows from nothing over 0.3 s behind the dim panel.
    EXPECT_LT(popup.container->localScale().x, 0.5f);
    f.app.RunSeconds(0.35);
    EXPECT_FLOAT_EQ(popup.container->localScale().x, 1);
    EXPECT_TRUE(UIController::instance->panelPopup->gameObject().activeSelf());
}

TEST_F(RateFixture, LosingAtTheLevelItLastOpenedAtAsksNothing) {
    EXPECT_TRUE(AskAt(6));
    f.controller().LoadLevel(6);
    f.game.gamePlay->OnOpen();
    f.controller().DoLose();
    f.app.RunSeconds(2);
    ASSERT_TRUE(f.game.losePopup->gameObject().activeSelf());
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(RateController::RateLevel(), 6);
}

// Each row is a player's road through the levels: where the prompt is asked for, in order,
// and which of those asks open it.
TEST_F(RateFixture, EachTriggerLevelAsksOnceAndNeverAtOrBelowTheLastOne) {
    struct Road {
        const char* name;
        std::vector<int> levels;
        std::vector<bool> opens;
        int rateLevel;
    };
    const Road roads[] = {
        {"every trigger once", {5, 6, 6, 7, 16, 16, 51, 51, 52}, {0, 1, 0, 0, 1, 0, 1, 0, 0}, 51},
        {"replaying 16 from 20", {16, 20, 16}, {1, 0, 0}, 16},
        {"skipped to 51 first", {51, 6, 16}, {1, 0, 0}, 51},
        {"closing leaves the next one", {6, 16}, {1, 1}, 16},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        RateController::SetRateLevel(0);
        RateController::SetHasRate(false);
        for (size_t i = 0; i < road.levels.size(); ++i)
            EXPECT_EQ(AskAt(road.levels[i]), road.opens[i]) << "at level " << road.levels[i];
        EXPECT_EQ(RateController::RateLevel(), road.rateLevel);
        EXPECT_FALSE(RateController::HasRate());
    }
}

TEST_F(RateFixture, RatingOpensTheStorePageAndThePromptNeverComesBack) {
    f.controller().currentLevelID = 6;
    rate.CheckRateStatus();
    f.app.RunSeconds(0.5);
    ASSERT_TRUE(PromptShown());
    f.app.log().Clear();
    f.TapWidget(*f.game.share.rateButton);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(popup.container->localScale().x, 0);
    EXPECT_TRUE(RateController::HasRate());
    EXPECT_TRUE(f.app.log().Contains("Open URL " + Bridge::instance()->storePageUrl));
    bool rateAtError = false;
    for (const platform::LogLine& line : f.app.log().Lines())
        rateAtError |= line.text == "Rate" && line.level == platform::LogLevel::Error;
    EXPECT_TRUE(rateAtError);
    f.app.RunSeconds(0.3);
    EXPECT_FALSE(UIController::instance->panelPopup->gameObject().activeSelf());
    for (int level : {16, 51}) EXPECT_FALSE(AskAt(level)) << level;
    EXPECT_EQ(RateController::RateLevel(), 6);
    EXPECT_EQ(f.app.engine().prefs().GetInt("HasRateKey"), 1);
}

}  // namespace

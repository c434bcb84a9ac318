#include <gtest/gtest.h>

#include "platform/ads/RewardedVideo.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "services/Bridge.h"
#include "services/LoadingAdsPopup.h"
#include "services/ScriptedRewardedVideo.h"
#include "services/ShowAds.h"

namespace {

using Type = LoadingAdsPopup::LoadingVideoType;

// A bridge with a scripted advert network and the waiting popup, hidden as the scene has it.
class WaitingPopup : public ::testing::Test {
  protected:
    WaitingPopup() {
        auto owned = std::make_unique<servicestest::ScriptedRewardedVideo>();
        ads = owned.get();
        app.engine().Get<platform::RewardedVideo>().SetBackend(std::move(owned));
        app.scene().CreateObject("ShowAds").AddComponent<ShowAds>();
        bridge = &app.scene().CreateObject("Bridge").AddComponent<Bridge>();
        auto& object = app.scene().CreateObject("PopupLoadingAds");
        popup = &object.AddComponent<LoadingAdsPopup>();
        app.RunFrame();
        object.SetActive(false);
    }
    bool shown() const { return popup->gameObject().activeSelf(); }

    platform::HeadlessApp app;
    servicestest::ScriptedRewardedVideo* ads = nullptr;
    Bridge* bridge = nullptr;
    LoadingAdsPopup* popup = nullptr;
};

TEST_F(WaitingPopup, UnansweredPopupChecksAtZeroThreeAndSixSecondsAndIsGoneAtSixAndAQuarter) {
    popup->OnOpen(Type::ButtonSkip);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(popup->isOpen);
    EXPECT_EQ(popup->currentType, Type::ButtonSkip);
    EXPECT_EQ(popup->countCheck, 1);  // the first check runs at once

    app.RunFrames(179);
    EXPECT_EQ(popup->countCheck, 1);
    app.RunFrame();  // 3 s
    EXPECT_EQ(popup->countCheck, 2);
    app.RunFrames(179);
    EXPECT_EQ(popup->countCheck, 2);
    app.RunFrame();  // 6 s: the third check starts the close
    EXPECT_EQ(popup->countCheck, 3);
    EXPECT_FALSE(popup->checking());
    EXPECT_TRUE(shown());
    EXPECT_TRUE(popup->isOpen);
    app.RunFrames(14);
    EXPECT_TRUE(shown());
    app.RunFrame();  // 6.25 s
    EXPECT_FALSE(shown());
    EXPECT_FALSE(popup->isOpen);
    app.RunSeconds(4);
    EXPECT_EQ(popup->countCheck, 3);
}

TEST_F(WaitingPopup, RewardAfterTwoSecondsClosesAQuarterLaterAndTheChecksRunOutUnseen) {
    popup->OnOpen(Type::ButtonSkip);
    bridge->ShowRewardForSkipLevel([this] { popup->OnClose(); }, 4);
    app.RunFrames(119);
    ads->EarnRewardOnAnotherThread();
    app.RunFrame();  // 2 s: the bridge hands the reward over and the close begins
    EXPECT_TRUE(shown());
    app.RunFrames(14);
    EXPECT_TRUE(shown());
    app.RunFrame();  // 2.25 s
    EXPECT_FALSE(shown());
    EXPECT_FALSE(popup->isOpen);

    // Hidden, the popup goes on checking: once at 3 s, and the third run at 6 s ends it.
    EXPECT_TRUE(popup->checking());
    app.RunFrames(45);  // 3 s
    EXPECT_EQ(popup->countCheck, 2);
    EXPECT_TRUE(popup->checking());
    app.RunFrames(180);  // 6 s
    EXPECT_EQ(popup->countCheck, 3);
    EXPECT_FALSE(popup->checking());
    EXPECT_FALSE(shown());
    EXPECT_FALSE(popup->isOpen);
}

TEST_F(WaitingPopup, CloseOnANeverOpenedPopupDoesNothing) {
    popup->OnClose();
    popup->OnNovideoAvailible();
    app.RunSeconds(1);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(popup->isOpen);
    EXPECT_EQ(popup->countCheck, 0);
    EXPECT_FALSE(popup->checking());
}

TEST_F(WaitingPopup, RepeatedClosesDuringTheDelayEndClosed) {
    popup->OnOpen(Type::ButtonSkip);
    popup->OnClose();
    app.RunFrames(5);
    popup->OnClose();
    app.RunFrames(10);  // the first close is due
    EXPECT_FALSE(shown());
    app.RunFrames(10);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(popup->isOpen);
}

// Opening again restarts the count: the second opening still waits its full six seconds, and
// a close left over from the first one does not hide it.
TEST_F(WaitingPopup, ReopeningRestartsTheChecksAndCancelsAPendingClose) {
    popup->OnOpen(Type::ButtonSkip);
    app.RunSeconds(1);
    popup->OnClose();
    app.RunFrames(5);
    popup->OnOpen(Type::ButtonHint);
    EXPECT_EQ(popup->currentType, Type::ButtonHint);
    EXPECT_EQ(app.engine().Get<platform::Repeater>().RunningCount(), 1);
    app.RunSeconds(6 - 1.0 / 60);
    EXPECT_TRUE(shown());
    EXPECT_EQ(popup->countCheck, 2);
    app.RunFrames(16);
    EXPECT_FALSE(shown());
    EXPECT_EQ(popup->countCheck, 3);
}

TEST_F(WaitingPopup, DestroyedPopupStopsChecking) {
    popup->OnOpen(Type::ButtonSkip);
    app.scene().Destroy(popup->gameObject());
    app.RunSeconds(7);
    EXPECT_EQ(app.engine().Get<platform::Repeater>().RunningCount(), 0);
}

}  // namespace

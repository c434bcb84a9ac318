/*
 * Drives Bridge inside a headless app whose frames advance only when a test runs them, and checks
 * the lines it logs, the addresses it opens and the rewards it hands out. The fixture gives the
 * engine a scripted advert network, adds ShowAds and Bridge to the scene and runs one frame before
 * a test begins. A rewarded video then takes two more frames: one in which the advert is shown,
 * and, once the network has reported the reward from another thread, one in which the bridge
 * empties its queue and runs the callback. Tests without the fixture build their own app, to cover
 * a missing advert network and the lookup of the instance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/RewardedVideo.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/config/Settings.h"
#include "platform/url/UrlOpener.h"
#include "services/Bridge.h"
#include "services/ScriptedRewardedVideo.h"
#include "services/ShowAds.h"

namespace {

using servicestest::ScriptedRewardedVideo;

class BridgeFixture : public ::testing::Test {
  protected:
    BridgeFixture() {
        auto owned = std::make_unique<ScriptedRewardedVideo>();
        // The pointer is taken before the move because the engine owns the backend from then on;
        // the tests only borrow it to play the network's part.
        ads = owned.get();
        app.engine().Get<platform::RewardedVideo>().SetBackend(std::move(owned));
        app.scene().CreateObject("ShowAds").AddComponent<ShowAds>();
        bridge = &app.scene().CreateObject("Bridge").AddComponent<Bridge>();
        app.RunFrame();
    }
    platform::HeadlessApp app;
    ScriptedRewardedVideo* ads = nullptr;
    Bridge* bridge = nullptr;
};

TEST(BridgeLevelText, TwoDigitsAtLeast) {
    // One digit is padded with a zero and two digits pass unchanged, so 0 gives "00", 7 gives "07"
    // and 65 stays "65".
    const std::pair<int, const char*> cases[] = {{0, "00"},  {7, "07"},  {9, "09"},
                                                 {10, "10"}, {12, "12"}, {65, "65"}};
    for (const auto& [lv, text] : cases) EXPECT_EQ(Bridge::GetLevelByInt(lv), text) << lv;
}

TEST_F(BridgeFixture, ReportsWriteTheirFixedLines) {
    struct Case {
        std::function<void(Bridge&)> report;
        const char* line;
    };
    const Case cases[] = {
        {[](Bridge& b) { b.SendEventLoadLevel(7); }, "Load 07"},
        {[](Bridge& b) { b.SendEventCompleteLevel(3); }, "Complete 03"},
        {[](Bridge& b) { b.SendEventFailLevel(12); }, "Fail 12"},
        {[](Bridge& b) { b.SendEventWatchHintLevel(65); }, "Watch Hint 65"},
        {[](Bridge& b) { b.ButtonHintAvailable(1); }, "ButtonHintAvailable 01"},
        {[](Bridge& b) { b.ButtonSkipAvailable(1); }, "ButtonSkipAvailable 01"},
        {[](Bridge& b) { b.ButtonHintOffIn(40); }, "ButtonHintOffIn 40"},
        {[](Bridge& b) { b.ButtonSkipOffIn(5); }, "ButtonSkipOffIn 05"},
    };
    for (const Case& c : cases) {
        // With the log emptied first, comparing the whole list proves that a report writes exactly
        // one line and nothing beside it.
        app.log().Clear();
        c.report(*bridge);
        EXPECT_EQ(app.log().Texts(), std::vector<std::string>{c.line});
    }
}

TEST_F(BridgeFixture, RewardEarnedOnTheNetworkThreadRunsOnceOnTheMainThreadNextFrame) {
    int ran = 0;
    std::thread::id ranOn;
    bridge->ShowRewardForSkipLevel(
        [&] {
            ++ran;
            ranOn = std::this_thread::get_id();
        },
        5);
    EXPECT_TRUE(app.log().Contains("Show Reward Skip level 05"));
    EXPECT_FALSE(ads->showing());  // the advert manager shows it from its queue
    app.RunFrame();
    ASSERT_TRUE(ads->showing());
    ads->EarnRewardOnAnotherThread();
    EXPECT_EQ(ran, 0);  // queued, not run on the network's thread
    app.RunFrame();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // Further frames show that the action left the queue when it ran; one left behind would raise
    // the count above 1.
    app.RunFrames(3);
    EXPECT_EQ(ran, 1);
}

TEST_F(BridgeFixture, VideoClosedBeforeTheRewardRunsNothing) {
    int ran = 0;
    bridge->ShowReward([&] { ++ran; });
    app.RunFrame();
    ASSERT_TRUE(ads->showing());
    // The advert was really showing, so the callback had been handed over; closing early must drop
    // it, and five frames give a wrongly queued one time to run.
    ads->CloseBeforeReward();
    app.RunFrames(5);
    EXPECT_EQ(ran, 0);
}

TEST_F(BridgeFixture, ActionsQueuedWhileTheQueueEmptiesRunInTheSameFrame) {
    std::vector<int> ran;
    bridge->ShowReward([&] {
        ran.push_back(1);
        // This is added while the queue is being emptied. A frame that ran only the actions
        // present at its start would end with {1} and leave 2 for the next frame.
        bridge->ExecuteOnMainThread().Enqueue([&] { ran.push_back(2); });
    });
    app.RunFrame();
    ads->EarnRewardOnAnotherThread();
    app.RunFrame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(BridgeFixture, RewardAfterTheBridgeIsGoneIsDropped) {
    int ran = 0;
    bridge->ShowReward([&] { ++ran; });
    // The reward is requested first and the bridge destroyed afterwards, so the advert side can
    // still report a reward when no bridge is left to run its callback.
    app.scene().Destroy(bridge->gameObject());
    app.RunFrame();
    EXPECT_EQ(Bridge::instance(), nullptr);
    ads->EarnRewardOnAnotherThread();
    app.RunFrames(2);
    EXPECT_EQ(ran, 0);
}

TEST(BridgeWithoutNetwork, SkipVideoNeverRewards) {
    platform::HeadlessApp app;
    auto& bridge = app.scene().CreateObject("Bridge").AddComponent<Bridge>();
    app.RunFrame();
    int ran = 0;
    bridge.ShowRewardForSkipLevel([&] { ++ran; }, 9);
    // No advert backend and no ShowAds exist here. The request is still logged, but two seconds of
    // frames must neither run the callback nor fail.
    app.RunSeconds(2);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(app.log().Contains("Show Reward Skip level 09"));
    EXPECT_FALSE(bridge.isAvailableVideoAds());
}

TEST_F(BridgeFixture, SecondBridgeRemovesItselfAndTheFirstStays) {
    auto& second = app.scene().CreateObject("Bridge (new scene)").AddComponent<Bridge>();
    // The id is copied now because the component is gone after the next frame, when the reference
    // may no longer be used.
    const uint64_t secondId = second.gameObject().id();
    EXPECT_EQ(Bridge::instance(), bridge);
    app.RunFrame();
    EXPECT_FALSE(app.scene().IsAlive(secondId));
    EXPECT_EQ(Bridge::instance(), bridge);
    // A full reward round shows that removing the second bridge did not disturb the first one's
    // queue.
    int ran = 0;
    bridge->ShowReward([&] { ++ran; });
    app.RunFrame();
    ads->EarnRewardOnAnotherThread();
    app.RunFrame();
    EXPECT_EQ(ran, 1);
}

TEST(BridgeInstance, FindsTheSceneBridgeBeforeItWakes) {
    platform::HeadlessApp app;
    auto& holder = app.scene().CreateObject("services");
    holder.SetActive(false);  // not awake yet
    auto& bridge = holder.AddComponent<Bridge>();
    EXPECT_EQ(Bridge::instance(), nullptr);  // inactive objects are not found
    holder.SetActive(true);
    // No frame runs between activation and this call, so the lookup must succeed at once.
    EXPECT_EQ(Bridge::instance(), &bridge);
}

TEST_F(BridgeFixture, PagesOpenTheirAddresses) {
    struct Case {
        std::function<void(Bridge&)> open;
        // Refers to the bridge's own field, so the cases hold only while the fixture's bridge
        // lives.
        const std::string& url;
    };
    const Case cases[] = {{[](Bridge& b) { b.OpenRate(); }, bridge->storePageUrl},
                          {[](Bridge& b) { b.MoreGame(); }, bridge->developerPageUrl},
                          {[](Bridge& b) { b.OpenInstagram(); }, bridge->instagramPageUrl},
                          {[](Bridge& b) { b.Facebook(); }, bridge->facebookPageUrl},
                          {[](Bridge& b) { b.Youtube(); }, bridge->youtubeChannelUrl},
                          {[](Bridge& b) { b.Twitter(); }, bridge->twitterPageUrl}};
    for (const Case& c : cases) {
        app.log().Clear();
        c.open(*bridge);
        // Without this check an empty address would pass, since both sides of the next comparison
        // would read "Open URL " alone.
        EXPECT_FALSE(c.url.empty());
        EXPECT_EQ(app.log().Texts(), std::vector<std::string>{"Open URL " + c.url});
    }
    // The addresses are the build's settings.
    EXPECT_EQ(bridge->storePageUrl, app.engine().Get<platform::Settings>().Get("storePageUrl"));
    std::vector<std::string> opened;
    app.engine().Get<platform::UrlOpener>().SetOpener(
        [&](const std::string& url) { opened.push_back(url); });
    // The field is changed after start-up, so the page opened next shows that the address is read
    // at the moment of the call.
    bridge->storePageUrl = "https://store.example/velmora";
    bridge->OpenRate();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/velmora"});
}

}  // namespace

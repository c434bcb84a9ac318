// The advert network's thread and the main thread's frames at the same time: what the network
// reports is only logged and queued there, and runs on the main thread, once, in order. Built
// and run under ThreadSanitizer too, where any unguarded touch of shared state fails.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "platform/ads/RewardedVideo.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "services/Bridge.h"
#include "services/ScriptedRewardedVideo.h"
#include "services/ShowAds.h"

namespace {

class RaceFixture : public ::testing::Test {
  protected:
    RaceFixture() {
        auto owned = std::make_unique<servicestest::ScriptedRewardedVideo>();
        ads = owned.get();
        app.engine().Get<platform::RewardedVideo>().SetBackend(std::move(owned));
        app.scene().CreateObject("ShowAds").AddComponent<ShowAds>();  // the bridge shows through it
        bridge = &app.scene().CreateObject("Bridge").AddComponent<Bridge>();
        app.RunFrame();
    }
    platform::HeadlessApp app;
    servicestest::ScriptedRewardedVideo* ads = nullptr;
    Bridge* bridge = nullptr;
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(RaceFixture, RewardsEarnedWhileFramesRunArriveOnceEachOnTheMainThread) {
    constexpr int kVideos = 150;
    int ran = 0;
    bool inOrder = true, onMain = true;
    for (int video = 0; video < kVideos; ++video) {
        bridge->ShowRewardForSkipLevel(
            [&, video] {
                inOrder = inOrder && ran == video;
                onMain = onMain && std::this_thread::get_id() == mainThread;
                ++ran;
            },
            5);
        app.RunFrame();  // the advert manager shows the video from its queue
        ASSERT_TRUE(ads->showing()) << video;
        std::thread network = ads->EarnRewardWhileTheGameRuns();
        for (int frame = 0; frame < 1 + video % 3; ++frame) app.RunFrame();
        network.join();
        app.RunFrame();
    }
    EXPECT_EQ(ran, kVideos);
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(onMain);
}

TEST_F(RaceFixture, AThreadFloodingTheQueueAndTheLogRacesTheFrames) {
    constexpr int kActions = 3000;
    std::atomic<bool> done{false};
    int ran = 0;
    bool inOrder = true, onMain = true;
    std::thread network([&] {
        for (int i = 0; i < kActions; ++i) {
            platform::Log::Info("network: result " + std::to_string(i));
            bridge->ExecuteOnMainThread().Enqueue([&, i] {
                inOrder = inOrder && ran == i;
                onMain = onMain && std::this_thread::get_id() == mainThread;
                ++ran;
            });
            if (i % 64 == 0) std::this_thread::yield();
        }
        done = true;
    });
    int frames = 0;
    // The main thread plays frames and reads the log all the while.
    while (!done || ran < kActions) {
        app.RunFrame();
        ++frames;
        // Each result is logged before it is queued: whatever has run is in the log.
        if (frames % 50 == 0 && ran > 0) {
            EXPECT_TRUE(app.log().Contains("network: result " + std::to_string(ran - 1)));
        }
        ASSERT_LT(frames, 1000000) << "the queue never emptied";
    }
    network.join();
    EXPECT_EQ(ran, kActions);
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(app.log().Contains("network: result " + std::to_string(kActions - 1)));
}

}  // namespace

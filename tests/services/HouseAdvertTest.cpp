// The skip buttons with our house advert network, the whole game scene and the server.
#ifdef VELMORA_NATIVE
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameScene.h"
#include "flow/GameController.h"
#include "persist/SectionSettings.h"
#include "platform/ads/HouseAdLibrary.h"
#include "platform/ads/HouseAdPlayer.h"
#include "platform/files/AppFolders.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/DevServer.h"
#include "services/LoadingAdsPopup.h"
#include "services/ShowAds.h"
#include "support/PressButton.h"

namespace {

using servicestest::DevServer;
using servicestest::RunUntilAnswered;

// Plays the real game scene against the development server. The server is shared by the whole test
// program, so it is reset before and after each test; otherwise a failure mode set through Control
// would leak into the next one. Where the server could not be started, the tests are skipped.
class HouseAdvert : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!DevServer::Shared().running()) GTEST_SKIP() << "python3 or ffmpeg missing";
        DevServer::Shared().Reset();
        servicestest::UseDesktopServices(app.engine());
        // Cached videos and other saved data go to this test's own folder, so no test finds a
        // video that another one downloaded.
        app.engine().Get<platform::AppFolders>().SetPersistentDataPath(folder.path());
    }
    void TearDown() override { DevServer::Shared().Reset(); }

    // The game, lost at level 1, with the lose popup's skip button grown in.
    void StartAndLose(const std::string& server) {
        // The networks are installed before the scene is built, so the advert code finds them in
        // place from its first frame.
        platform::InstallHouseNetworks(app.engine(), server);
        game = GameScene::Build(app.scene());
        app.RunFrame();
        game.controller->DoLose();
        app.RunSeconds(1.5);
    }
    // Looks the advert up by name on each call and gives null while none is on screen, which the
    // tests use as the sign that no video plays. Don't keep the result across frames in which the
    // advert may close.
    platform::HouseAdPlayer* Advert() {
        platform::GameObject* ad = app.scene().Find("HouseAd");
        return ad ? ad->GetComponent<platform::HouseAdPlayer>() : nullptr;
    }
    bool Press(platform::Button& button) { return testsupport::PressButton(app, button); }
    bool Logged(const char* line) { return app.log().Contains(line); }
    void CacheAHouseVideo() {
        // The folder must exist before the copy, and the copy throws if the target is already
        // there, so call this once per test.
        std::filesystem::create_directories(folder.path() + "/house");
        std::filesystem::copy_file(DevServer::Shared().root() + "/videos/house1.mp4",
                                   folder.path() + "/house/house1.mp4");
    }

    // Declared before the app and therefore destroyed after it: the app has let go of its files by
    // the time the folder is removed.
    servicestest::TempFolder folder;
    platform::HeadlessApp app;
    GameScene::Parts game;
};

// Also under ThreadSanitizer: the network reports on its own thread.
using HouseAdvertThreaded = HouseAdvert;

TEST_F(HouseAdvertThreaded, WatchingTheVideoToTheEndSkipsTheLevel) {
    StartAndLose(DevServer::Shared().base());
    ASSERT_TRUE(
        RunUntilAnswered(app, [&] { return Logged("HandleRewardedAdLoaded event received"); }));
    EXPECT_TRUE(Logged("Adapter: VelmoraHouse is initialized."));
    ASSERT_TRUE(Press(*game.loseSkipButton));
    EXPECT_TRUE(Logged("Show Reward Skip level 01"));
    app.RunFrame();
    platform::HouseAdPlayer* ad = Advert();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(app.time().timeScale(), 0);  // the game waits under the advert
    app.RunSeconds(1.1);
    // After 1.1 s of the 3 s video about 1.9 s remain, shown as 2. The countdown moves although
    // the time scale is 0, so the advert does not depend on the game's scaled time.
    EXPECT_EQ(ad->countdown->text(), "Reward in 2");  // of a 3 s video
    EXPECT_EQ(game.controller->currentLevelID, 1);
    // The level changes only after the reward has come back from the network to the main thread,
    // so this waits for the result instead of counting frames.
    ASSERT_TRUE(RunUntilAnswered(app, [&] { return game.controller->currentLevelID == 2; }));
    EXPECT_TRUE(Logged("HandleRewardedAdOpening event received"));
    EXPECT_TRUE(Logged("HandleUserEarnedReward"));
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 2);
    EXPECT_EQ(Advert(), nullptr);
    EXPECT_EQ(app.time().timeScale(), 1);
    // A fresh video is asked for once this one closed.
    EXPECT_TRUE(RunUntilAnswered(app, [&] { return Logged("HandleRewardedAdClosed"); }));
}

TEST_F(HouseAdvert, ClosingTheVideoEarlyPaysNothing) {
    StartAndLose(DevServer::Shared().base());
    ASSERT_TRUE(
        RunUntilAnswered(app, [&] { return Logged("HandleRewardedAdLoaded event received"); }));
    ASSERT_TRUE(Press(*game.loseSkipButton));
    app.RunFrame();
    ASSERT_NE(Advert(), nullptr);
    // One second into a 3 s video is well before the reward is due.
    app.RunSeconds(1);
    ASSERT_TRUE(Advert()->closeButton->Click());
    ASSERT_TRUE(RunUntilAnswered(app, [&] { return Logged("HandleRewardedAdClosed"); }));
    // Seven seconds outlast the waiting popup's 6.25 s, so a late reward would have shown up and
    // the popup must have closed by itself.
    app.RunSeconds(7);
    EXPECT_FALSE(Logged("HandleUserEarnedReward"));
    EXPECT_EQ(game.controller->currentLevelID, 1);
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 1);
    EXPECT_FALSE(game.loadingAds->isOpen);
}

TEST_F(HouseAdvert, TheBackupNetworkPlaysACachedVideoOnlyWhenAllowed) {
    // Only the advert list fails; the video copied into the cache next is what the backup network
    // can still play.
    DevServer::Shared().Control("path=/ads&mode=404");  // the primary network has nothing
    CacheAHouseVideo();
    StartAndLose(DevServer::Shared().base());
    ASSERT_TRUE(RunUntilAnswered(app, [&] {
        return Logged(
            "HandleRewardedAdFailedToLoad event received with message: video list: HTTP 404");
    }));
    ShowAds::Instance()->setbackupnetwork(false);
    ASSERT_TRUE(Press(*game.loseSkipButton));
    app.RunFrames(2);
    EXPECT_EQ(Advert(), nullptr);
    // Longer than the popup's 6.25 s, so the refused attempt is over before the second round
    // starts.
    app.RunSeconds(7);
    EXPECT_EQ(game.controller->currentLevelID, 1);

    // The second round repeats the loss and the press with the switch turned on. Nothing else
    // differs, so the advert that now appears is due to the switch.
    game.controller->DoLose();
    app.RunSeconds(1.5);
    ShowAds::Instance()->setbackupnetwork(true);
    ASSERT_TRUE(Press(*game.loseSkipButton));
    app.RunFrames(2);
    ASSERT_NE(Advert(), nullptr);
    ASSERT_TRUE(RunUntilAnswered(app, [&] { return game.controller->currentLevelID == 2; }));
}

TEST_F(HouseAdvert, NoVideoAnywhereClosesTheWaitingPopupAtSixAndAQuarterSeconds) {
    // A closed loopback port refuses the connection at once, so the load fails without a long
    // wait.
    StartAndLose("http://127.0.0.1:9");
    ASSERT_TRUE(RunUntilAnswered(app, [&] { return Logged("HandleRewardedAdFailedToLoad"); }));
    ASSERT_TRUE(Press(*game.loseSkipButton));
    EXPECT_TRUE(game.loadingAds->gameObject().activeSelf());
    // At 60 frames a second 6.25 s are 375 frames: the popup still stands after 374 and goes with
    // the next one.
    app.RunFrames(374);
    EXPECT_TRUE(game.loadingAds->gameObject().activeSelf());
    app.RunFrame();
    EXPECT_FALSE(game.loadingAds->gameObject().activeSelf());
    EXPECT_EQ(Advert(), nullptr);
    EXPECT_EQ(game.controller->currentLevelID, 1);
}

}  // namespace
#endif

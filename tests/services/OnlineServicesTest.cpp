// Remote configuration, cross-promotion and push messages against the development server.
#ifdef VELMORA_NATIVE
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "platform/http/Reachability.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoTextures.h"
#include "services/CrossAdsPrefab.h"
#include "services/GlobalVariable.h"
#include "services/OnlineServices.h"

namespace {

using servicestest::DevServer;
using servicestest::OnlineRun;
using servicestest::TempFolder;

// Resets the shared server around each test and gives it one folder. Two OnlineRun objects over
// that folder act as two starts of the same installation, with the same store and cache.
class Online : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!DevServer::Shared().running()) GTEST_SKIP() << "python3 or ffmpeg missing";
        DevServer::Shared().Reset();
    }
    void TearDown() override { DevServer::Shared().Reset(); }
    const std::string& server() const { return DevServer::Shared().base(); }
    TempFolder folder;
};

// Percent-encodes each byte that is not a letter or digit, so {"a becomes %7B%22a.
// DevServer::Control puts the result between single quotes in a shell command and in a query, so a
// raw quote, space or & would break one or the other. The bytes are read as unsigned char because
// std::isalnum is undefined for negative values, and hex needs four places for the percent sign,
// two digits and the closing zero.
std::string Encoded(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        out += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : std::string(hex);
    }
    return out;
}

bool FileThere(const std::string& path) {
    return std::filesystem::is_regular_file(path);
}

TEST_F(Online, FetchAppliesTheRestWhenTheEmptyAddurationDefaultIsNoNumber) {
    DevServer::Shared().Control("config=" + Encoded(R"({"backupnetwork": "0", "extra": "x"})"));
    // A static value that outlives each run, so it is set to a known number before the fetch that
    // must leave it alone.
    GlobalVariable::timerad = 15;
    OnlineRun run(folder.path(), server());
    // Waits for the line of a key that is applied after "adduration", so by then the bad number
    // has already been met and passed over.
    ASSERT_TRUE(run.WaitForLine("key: backupnetwork"));
    EXPECT_TRUE(run.Logged("Fetching data..."));
    EXPECT_TRUE(run.Logged("Fetch completed successfully!"));
    EXPECT_TRUE(run.Logged("key: extra"));
    EXPECT_TRUE(run.Logged("key: adduration"));
    EXPECT_TRUE(run.Logged("remote value adduration is not a whole number: \"\""));
    EXPECT_FALSE(run.ads->backupnetwork);  // applied although "adduration" came first
    EXPECT_EQ(GlobalVariable::timerad, 15);
}

TEST_F(Online, AWholeAddurationIsStoredAndAnEmptyBackupSwitchKeepsItsValue) {
    DevServer::Shared().Control("config=" +
                                Encoded(R"({"adduration": "30", "backupnetwork": ""})"));
    OnlineRun run(folder.path(), server());
    ASSERT_TRUE(run.WaitForLine("key: backupnetwork"));
    EXPECT_EQ(GlobalVariable::timerad, 30);
    // The switch starts out on, and an empty text must not be read as off.
    EXPECT_TRUE(run.ads->backupnetwork);
    // Put back because the value is shared by the whole test program.
    GlobalVariable::timerad = 15;
}

TEST_F(Online, ThrottledFetchSaysUntilWhenAndSendsNothingTillThen) {
    // The server refuses with status 429 and asks for a pause of 120 s.
    DevServer::Shared().Control("path=/config&mode=429&retry=120");
    OnlineRun run(folder.path(), server());
    ASSERT_TRUE(run.WaitForLine("Fetch throttled until "));
    EXPECT_TRUE(run.Logged("Fetch encountered an error."));
    bool throttled = false;
    // The end time depends on the clock, so only the form is checked: a year starting with 20 and
    // the closing " UTC".
    for (const auto& line : run.app.log().Texts())
        throttled |= line.rfind("Fetch throttled until 20", 0) == 0 && line.ends_with(" UTC");
    EXPECT_TRUE(throttled);
    EXPECT_TRUE(run.ads->backupnetwork);  // nothing applied

    // Until the end no request goes out: a server that would now answer is not asked.
    DevServer::Shared().Reset();
    // Asks again directly. The server would now answer normally, so a Throttled outcome can only
    // come from the pause the client remembers.
    std::promise<platform::RemoteConfig::FetchOutcome> again;
    run.app.engine().Get<platform::RemoteConfig>().FetchAsync(
        [&](const platform::RemoteConfig::FetchOutcome& o) { again.set_value(o); });
    const platform::RemoteConfig::FetchOutcome outcome = again.get_future().get();
    EXPECT_EQ(outcome.reason, platform::RemoteConfig::FetchFailureReason::Throttled);
    // The pause began with the first answer, so somewhat less than 120 s remain; a bound of 100
    // leaves 20 s for the test's own running time.
    EXPECT_GT(outcome.throttledEndTime,
              std::chrono::system_clock::now() + std::chrono::seconds(100));
}

TEST_F(Online, MalformedOrMissingAnswersLogTheReasonAndChangeNothing) {
    for (const char* mode : {"malformed", "404"}) {
        DevServer::Shared().Control(std::string("path=/config&mode=") + mode);
        // The configuration would turn the switch off, so a value applied in spite of the failure
        // would show.
        DevServer::Shared().Control("config=" + Encoded(R"({"backupnetwork": "0"})"));
        OnlineRun run(folder.path(), server());
        ASSERT_TRUE(run.WaitForLine("Fetch failed for unknown reason")) << mode;
        EXPECT_TRUE(run.Logged("Fetch encountered an error.")) << mode;
        EXPECT_TRUE(run.ads->backupnetwork) << mode;
        EXPECT_FALSE(run.Logged("key: backupnetwork")) << mode;
    }
}

TEST_F(Online, TheGamePlaysOnWithTheServerUnreachable) {
    OnlineRun run(folder.path(), "");
    ASSERT_TRUE(run.WaitForLine("Fetch failed for unknown reason"));
    EXPECT_TRUE(run.WaitForLine("SubscribeAsync encounted an error."));
    run.app.RunSeconds(1);
    EXPECT_TRUE(run.ads->backupnetwork);
    // The folder is new, so with no list fetched there is no stored promotion to count.
    EXPECT_EQ(ZMcrossinstall::CrossAdsTotal(), 0);
}

// The promotion list downloads both videos, and a later run with the server down shows one
// of them from the cache.
TEST_F(Online, PromotionShowsFromTheCacheAfterARestartWithTheServerDown) {
    const std::string data = folder.path() + "/data";
    {
        // The first run has a scope of its own, so its app is gone before the second one opens the
        // same store and data folder.
        OnlineRun first(folder.path(), server());
        // A stored entry marks a finished promotion, so waiting for both entries means that both
        // videos have landed.
        ASSERT_TRUE(servicestest::RunUntilAnswered(first.app, [&] {
            return ZMcrossinstall::AdsInfo_Load(0) && ZMcrossinstall::AdsInfo_Load(1);
        }));
        EXPECT_TRUE(first.Logged("InitCrossAds"));
        EXPECT_TRUE(first.Logged("File Saved!"));
        EXPECT_EQ(ZMcrossinstall::CrossAdsTotal(), 2);
        EXPECT_TRUE(FileThere(data + "/cache1.mp4"));
        EXPECT_TRUE(FileThere(data + "/cache2.mp4"));
        EXPECT_EQ(ZMcrossinstall::AdsInfo_Load(1)->NameGame, "Velmora Rivers");
    }
    // The empty address leads to a closed port, so whatever is shown now must come from the store
    // and the cached files.
    OnlineRun second(folder.path(), "");
    second.bridge->ShowCrossAds(second.container, 0.5f);
    EXPECT_TRUE(second.Logged("ShowCrossAds"));
    ZMcrossinstall& cross = *second.cross;
    EXPECT_TRUE(cross.crossAdsPrefab->gameObject().activeSelf());
    EXPECT_FALSE(cross.tv->gameObject().activeSelf());  // pops in after half a second
    EXPECT_EQ(&cross.crossAdsPrefab->transform().parent()->gameObject(),
              &second.container->gameObject());
    // The delay is 0.5 s, or 30 frames at 60 a second; one frame more is past it. The next 30
    // frames let the view fade in completely.
    second.app.RunFrames(31);
    EXPECT_TRUE(cross.tv->gameObject().activeInHierarchy());
    second.app.RunFrames(30);
    EXPECT_FLOAT_EQ(cross.tvcg->alpha(), 1);
    EXPECT_TRUE(cross.videoPlayer->isPlaying());
    ASSERT_TRUE(cross.input);
    // Either promotion may be the one picked, so the name is compared with the chosen entry and
    // not with a fixed text.
    EXPECT_EQ(cross.txtShowName->text(), cross.input->NameGame);
    const auto* picture =
        second.app.engine().Get<platform::VideoTextures>().Find(CrossAdsPrefab::kVideoTexture);
    ASSERT_NE(picture, nullptr);
    // A picture of 320 by 180 shows that a frame was really decoded from the cached file, beyond
    // the player merely reporting that it plays.
    EXPECT_EQ(picture->image.width, 320);
    EXPECT_EQ(picture->image.height, 180);

    // Shown three times, a tap opens the game's page once; without any network it says so.
    second.bridge->ShowCrossAds(second.container, 0.5f);
    second.bridge->ShowCrossAds(second.container, 0.5f);
    second.app.RunSeconds(1);
    // Clears the lines of the earlier showings, so the list after the tap holds only what the tap
    // did. A handler added again by each showing would open the page several times.
    second.app.log().Clear();
    cross.crossAdsPrefab->ClickCross();
    EXPECT_EQ(second.app.log().Texts(),
              std::vector<std::string>{"Open URL " + cross.input->GameUrl});
    // The probe stands in for a lost connection, so the second tap must change the text and not
    // open the page.
    second.app.engine().Get<platform::Reachability>().SetProbe([] { return false; });
    cross.crossAdsPrefab->ClickCross();
    EXPECT_EQ(cross.txtShowName->text(), "Connect Internet!");

    second.bridge->HideCrossAds();
    EXPECT_FALSE(cross.crossAdsPrefab->gameObject().activeSelf());
}

TEST_F(Online, AVideoAlreadyCachedUnderTheSameIdIsNotFetchedAgainButABrokenOneIs) {
    {
        OnlineRun first(folder.path(), server());
        ASSERT_TRUE(servicestest::RunUntilAnswered(first.app, [&] {
            return ZMcrossinstall::AdsInfo_Load(0) && ZMcrossinstall::AdsInfo_Load(1);
        }));
    }
    // Damage the second video: the next run finds it unplayable, removes it and fetches it.
    const std::string broken = folder.path() + "/data/cache2.mp4";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the second run looks at it.
    std::ofstream(broken, std::ios::trunc) << "not a video";
    OnlineRun second(folder.path(), server());
    ASSERT_TRUE(second.WaitForLine("File Saved!"));
    int downloads = 0;
    // Counts the download lines of the second run. One means that the intact first video was kept,
    // and the check after it names the damaged one as the file fetched.
    for (const auto& line : second.app.log().Texts())
        downloads += line.rfind("Downloading!", 0) == 0;
    EXPECT_EQ(downloads, 1);
    EXPECT_TRUE(second.Logged("Downloading!" + server() + "/videos/promo2.mp4"));
    // The damaged file held only a few bytes, so this size proves that it was replaced.
    EXPECT_GT(std::filesystem::file_size(broken), 1000u);
}

TEST_F(Online, ADownloadCutHalfwayLeavesNoCacheFileAndNoStoredEntry) {
    DevServer::Shared().Control("path=/videos/promo2.mp4&mode=cut");
    OnlineRun run(folder.path(), server());
    // Given 15 s rather than the usual 10, as the failure is reported only after part of the video
    // has been sent.
    ASSERT_TRUE(run.WaitForLine("download error", 15));
    // The two videos may finish in either order, so the good one is waited for separately. One
    // broken download must not cost the other its file or its entry.
    ASSERT_TRUE(servicestest::RunUntilAnswered(
        run.app, [] { return ZMcrossinstall::AdsInfo_Load(0).has_value(); }));
    EXPECT_TRUE(FileThere(folder.path() + "/data/cache1.mp4"));
    EXPECT_FALSE(FileThere(folder.path() + "/data/cache2.mp4"));
    EXPECT_FALSE(FileThere(folder.path() + "/data/cache2.mp4.part"));
    EXPECT_FALSE(ZMcrossinstall::AdsInfo_Load(1));
}

TEST_F(Online, APromotionVideoThatIsNoWebAddressIsNeverFetched) {
    DevServer::Shared().Control("config=" +
                                Encoded(R"({"ad_inhouse": "5-file:///etc/passwd-https://g-N"})"));
    OnlineRun run(folder.path(), server());
    ASSERT_TRUE(run.WaitForLine("download error"));
    EXPECT_TRUE(run.Logged("only http and https"));
    // A few more frames give a wrongly accepted entry the chance to be stored before its absence
    // is checked.
    run.app.RunFrames(5);
    EXPECT_FALSE(FileThere(folder.path() + "/data/cache5.mp4"));
    EXPECT_FALSE(ZMcrossinstall::AdsInfo_Load(0));
}

TEST_F(Online, ShowingWithNoCachedVideoLeavesTheViewInvisible) {
    // Runs without ServiceControl and without a server, on an empty folder, so there is no video
    // to choose from.
    OnlineRun run(folder.path(), "", false);
    run.bridge->ShowCrossAds(run.container, 0.5f);
    run.app.RunSeconds(1);
    // The outer object is switched on by the call, but the screen inside it must stay hidden even
    // after the half-second delay has passed.
    EXPECT_TRUE(run.cross->crossAdsPrefab->gameObject().activeSelf());
    EXPECT_FALSE(run.cross->tv->gameObject().activeInHierarchy());
    EXPECT_FALSE(run.cross->obcrossinstall->activeSelf());
}

TEST_F(Online, PushMessagesOfTheTopicAreLoggedOneByOne) {
    // The message is left on the server before the app starts, so it is already waiting when the
    // first poll arrives.
    DevServer::Shared().Control("message=" + Encoded(R"({"from": "/topics/games.velmora.puzzle",
        "notification": {"title": "New levels", "body": "Ten more"}, "link": "https://velmora.example/news",
        "data": {"level": "66"}})"));
    OnlineRun run(folder.path(), server());
    // The subscription's answer and the first poll's race each other: wait for every line.
    for (const char* line :
         {"Messaging Initialized", "Received Registration Token", "Received a new message",
          "title: New levels", "body: Ten more", "from: /topics/games.velmora.puzzle",
          "link: https://velmora.example/news", "data:", "  level: 66", "SubscribeAsync completed"})
        EXPECT_TRUE(run.WaitForLine(line)) << line;
    for (const auto& line : run.app.log().Texts())
        EXPECT_EQ(line.find("dev-"), std::string::npos) << line;
}

}  // namespace
#endif

#ifdef VELMORA_NATIVE
namespace {

// Runs under ThreadSanitizer too: the fetch answers on a worker, the values change on the
// main thread only, in the frame after the answer.
TEST(RemoteConfigThreaded, ValuesApplyOnTheMainThreadInTheNextFrame) {
    // This test has no fixture, so it makes the availability check and both resets itself.
    auto& server = servicestest::DevServer::Shared();
    if (!server.running()) GTEST_SKIP() << "python3 or ffmpeg missing";
    server.Reset();
    server.Control("config=" + Encoded(R"({"backupnetwork": "0"})"));
    // The answer comes a second late: the fetch goes out in the first frame, and on a busy
    // machine a quick answer could land within that frame and be applied there.
    server.Control("path=/config&mode=slow&seconds=1");
    servicestest::TempFolder folder;
    // The constructor runs the first frame, which sends the fetch; from here on no frame runs
    // until the test asks for one.
    OnlineRun run(folder.path(), server.base());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Sleeps without running frames, so the success line can only be written by the worker. The
    // deadline of 10 s keeps a lost answer from hanging the test.
    while (!run.Logged("Fetch completed successfully!") && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(run.Logged("Fetch completed successfully!"));
    // Gives a worker that wrongly applied the values itself time to do so before the switch is
    // checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(run.ads->backupnetwork);  // answered, not yet applied
    EXPECT_FALSE(run.Logged("key: backupnetwork"));
    // This single frame must carry the values over to the main thread; needing a second one would
    // fail the next check.
    run.app.RunFrame();
    EXPECT_FALSE(run.ads->backupnetwork);
    server.Reset();
}

}  // namespace
#endif

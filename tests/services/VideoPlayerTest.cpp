// The video player with FFmpeg's decoder, on a 2 s clip of 30 pictures a second.
#ifdef VELMORA_NATIVE
#include <gtest/gtest.h>

#include <fstream>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoTextures.h"
#include "services/DevServer.h"

namespace {

class Video : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping returns from SetUp and keeps the test body from running, so the player pointer,
        // still null here, is not used.
        if (!servicestest::DevServer::Shared().running())
            GTEST_SKIP() << "python3 or ffmpeg missing";
        servicestest::UseDesktopServices(app.engine());
        player = &app.scene().CreateObject("Player").AddComponent<platform::VideoPlayer>();
        player->url = servicestest::DevServer::Shared().root() + "/videos/promo1.mp4";
        // The pictures go to a texture of this name, under which the tests look it up.
        player->targetTexture = "TV";
        player->loopPointReached = [this] { ++ends; };
        player->errorReceived = [this](const std::string&) { ++errors; };
    }
    platform::HeadlessApp app;
    platform::VideoPlayer* player = nullptr;
    int ends = 0;
    int errors = 0;
};

// The clip lasts 120 frames at 60 a second. After 119 frames, about 1.98 s, it must still be
// playing; the next one ends it. By then 2 s at 30 pictures a second have shown 60.
TEST_F(Video, PlaysOnceToItsEndInRealTimeWhateverTheTimeScale) {
    app.time().SetTimeScale(0);  // a paused game does not stop the video
    player->Play();
    EXPECT_NEAR(player->length(), 2.0, 0.05);
    EXPECT_EQ(app.engine().Get<platform::VideoTextures>().Find("TV")->image.width, 320);
    app.RunFrames(119);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(ends, 0);
    app.RunFrame();  // 2 s: the last picture has had its time
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player->framesShown(), 60);
    // A further second checks that the end is not reported again.
    app.RunSeconds(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(Video, LoopsWithoutEnding) {
    player->isLooping = true;
    player->Play();
    app.RunSeconds(4.5);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(ends, 2);
    EXPECT_GE(player->framesShown(), 134);
    EXPECT_EQ(errors, 0);
}

TEST_F(Video, ABrokenOrMissingFileReportsOnceAndStops) {
    servicestest::TempFolder folder;
    const std::string broken = folder.path() + "/broken.mp4";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // player opens the file.
    std::ofstream(broken) << "no video here";
    for (const std::string& path : {broken, folder.path() + "/missing.mp4"}) {
        // The count starts again for each path, so each must report its own error.
        errors = 0;
        player->url = path;
        player->Play();
        // Several frames run so that an error repeated on every frame would be counted.
        app.RunFrames(3);
        EXPECT_EQ(errors, 1) << path;
        EXPECT_FALSE(player->isPlaying()) << path;
        EXPECT_FALSE(app.engine().Get<platform::VideoTextures>().IsPlayable(path)) << path;
    }
}

}  // namespace
#endif

// A video that a decoder finds broken only after it has begun (a browser learns it late):
// the player reports an error once and never an end, so no advert is paid for as watched.
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoTextures.h"

namespace {

// Gives `pictures` black pictures of 4x4, then either the end or a failure.
class ScriptedDecoder : public platform::VideoDecoder {
  public:
    ScriptedDecoder(int pictures, std::string failure)
        : left_(pictures), failure_(std::move(failure)) {}
    bool Open(const std::string&, std::string&) override { return true; }
    int width() const override { return 4; }
    int height() const override { return 4; }
    double frameDuration() const override { return 0.1; }
    double duration() const override { return 1; }
    bool NextFrame(platform::PixelImage& out) override {
        if (left_ == 0) return false;
        --left_;
        out.width = out.height = 4;
        out.rgba.assign(64, 0);
        return true;
    }
    bool Rewind() override { return true; }
    std::string failure() const override { return left_ == 0 ? failure_ : std::string(); }

  private:
    int left_;
    std::string failure_;
};

TEST(VideoLateFailure, AFailureFoundMidwayIsAnErrorAndTheEndIsAnEnd) {
    struct Case {
        const char* failure;
        int errors;
        int ends;
    };
    for (const Case& c : {Case{"", 0, 1}, Case{"this browser cannot play the file", 1, 0}}) {
        platform::HeadlessApp app;
        app.engine().Get<platform::VideoTextures>().SetDecoderFactory(
            [&] { return std::make_unique<ScriptedDecoder>(5, c.failure); });
        auto& player = app.scene().CreateObject("Player").AddComponent<platform::VideoPlayer>();
        player.url = "advert.mp4";
        int errors = 0, ends = 0;
        std::string error;
        player.errorReceived = [&](const std::string& why) {
            ++errors;
            error = why;
        };
        player.loopPointReached = [&] { ++ends; };
        player.Play();
        app.RunSeconds(2);
        EXPECT_EQ(errors, c.errors) << c.failure;
        EXPECT_EQ(ends, c.ends) << c.failure;
        EXPECT_EQ(error, c.failure);
        EXPECT_FALSE(player.isPlaying());
    }
}

}  // namespace

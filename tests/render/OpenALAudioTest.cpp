#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/backends/sdl/OpenALAudio.h"

using namespace platform;

namespace {

// OpenAL's silent device (no sound card needed); skipped where OpenAL cannot open even that.
class OpenALPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        audio_ = std::make_unique<OpenALAudio>();
        if (!audio_->ok()) GTEST_SKIP() << "no OpenAL device here";
    }

    static AudioClipPtr Tune(float seconds) {
        ClipRecipe recipe;
        recipe.duration = seconds;
        for (float at = 0; at < seconds; at += 0.25f)
            recipe.Add({ClipRecipe::Wave::Triangle, at, 0.25f, 330, 440, 0.4f});
        return AudioClip::Make("tune", recipe);
    }

    static AudioPlay Music(AudioClipPtr clip) {
        AudioPlay play;
        play.source = 7;
        play.clip = std::move(clip);
        play.loop = true;
        return play;
    }

    // Frames of the game until the worker is done (at most two seconds).
    void UpdateUntilRendered(const AudioClip& clip) {
        for (int i = 0; i < 200 && !clip.rendered(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            audio_->Update(0);
        }
        audio_->Update(0);
    }

    std::unique_ptr<OpenALAudio> audio_;
};

}  // namespace

// A tune is synthesised on a worker: Play returns before its samples exist, the source counts
// as playing meanwhile, and the tune starts on the first frame after it is ready.
TEST_F(OpenALPlay, ATuneNotYetSynthesisedStartsOnceItIsReady) {
    AudioClipPtr tune = Tune(OpenALAudio::kWorkerSeconds * 8);
    audio_->Play(Music(tune));
    EXPECT_TRUE(audio_->IsPlaying(7, 0));
    UpdateUntilRendered(*tune);
    ASSERT_TRUE(tune->rendered());
    EXPECT_TRUE(audio_->IsPlaying(7, 0));
    audio_->Stop(7, 0);
    EXPECT_FALSE(audio_->IsPlaying(7, 0));
}

// Stopped (or replaced) while being synthesised: the tune never starts afterwards.
TEST_F(OpenALPlay, ATuneStoppedBeforeItIsReadyNeverStarts) {
    AudioClipPtr tune = Tune(OpenALAudio::kWorkerSeconds * 8);
    audio_->Play(Music(tune));
    audio_->Stop(7, 0);
    EXPECT_FALSE(audio_->IsPlaying(7, 0));
    UpdateUntilRendered(*tune);
    EXPECT_FALSE(audio_->IsPlaying(7, 0));

    AudioClipPtr first = Tune(OpenALAudio::kWorkerSeconds * 8);
    AudioClipPtr second = Tune(OpenALAudio::kWorkerSeconds * 2);
    audio_->Play(Music(first));
    audio_->Play(Music(second));
    UpdateUntilRendered(*second);
    UpdateUntilRendered(*first);
    EXPECT_TRUE(audio_->IsPlaying(7, 0));
    audio_->Release(7);
    EXPECT_FALSE(audio_->IsPlaying(7, 0));
}

// A short effect needs no worker: it plays at once.
TEST_F(OpenALPlay, AShortEffectPlaysAtOnce) {
    AudioClipPtr click = Tune(0.25f);
    AudioPlay play = Music(click);
    play.loop = false;
    audio_->Play(play);
    EXPECT_TRUE(click->rendered());
}

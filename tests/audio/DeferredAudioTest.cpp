/*
 * Exercises an audio layer that accepts calls before its device exists and creates the device on
 * Open. Until then it remembers looping plays together with their latest volume and mute state;
 * the first Update after Open hands what is left to the device. The fixture supplies a factory
 * that builds a HeadlessAudio and keeps a raw pointer to it, so the tests can tell whether the
 * device exists and what reached it.
 */
#include <gtest/gtest.h>

#include "platform/audio/ClipSynthesiser.h"
#include "platform/audio/DeferredAudio.h"
#include "platform/audio/HeadlessAudio.h"

using namespace platform;

namespace {

// The factory captures this and writes to device, so a fixture must stay where it was built;
// copying or moving it would leave the lambda pointing at the old object.
struct DeferredFixture {
    HeadlessAudio* device = nullptr;  // owned by `audio` once opened
    DeferredAudio audio{[this] {
        auto made = std::make_unique<HeadlessAudio>();
        device = made.get();
        return made;
    }};
    AudioClipPtr clip = [] {
        ClipRecipe recipe;
        recipe.duration = 0.5f;
        recipe.Add({});
        return AudioClip::Make("tune", recipe);
    }();

    // Builds a request for the shared clip under a numeric source id. Volume and mute keep their
    // defaults, so a test that needs to tell two requests apart changes the volume itself.
    AudioPlay Play(uint64_t source, bool loop, bool oneShot = false) {
        AudioPlay play;
        play.source = source;
        play.sourceName = "source" + std::to_string(source);
        play.clip = clip;
        play.loop = loop;
        play.oneShot = oneShot;
        return play;
    }
};

}  // namespace

TEST(DeferredAudio, MusicStartedBeforeTheFirstTouchStartsWhenTheDeviceOpensWithItsLatestVolume) {
    DeferredFixture f;
    f.audio.Play(f.Play(1, true));
    f.audio.SetVolume(1, 0.25f);
    f.audio.SetMute(1, true);
    // The loop counts as playing although no device exists yet, so callers see the same answer
    // before and after the touch.
    EXPECT_TRUE(f.audio.IsPlaying(1, 0));
    EXPECT_EQ(f.device, nullptr);

    // The touch only opens the device: the tune starts in the frame after it.
    f.audio.Open();
    ASSERT_NE(f.device, nullptr);
    EXPECT_TRUE(f.device->plays().empty());
    EXPECT_TRUE(f.audio.IsPlaying(1, 0));
    // This step forwards the waiting loop. It must carry 0.25 and muted, the values set after
    // Play, and not those of the original request.
    f.audio.Update(0);
    ASSERT_EQ(f.device->plays().size(), 1u);
    EXPECT_TRUE(f.device->plays()[0].loop);
    EXPECT_FLOAT_EQ(f.device->plays()[0].volume, 0.25f);
    EXPECT_TRUE(f.device->plays()[0].muted);
    EXPECT_TRUE(f.audio.IsPlaying(1, 0));
}

TEST(DeferredAudio, ATuneReplacedBetweenTheTouchAndTheNextFrameIsNeverPlayed) {
    DeferredFixture f;
    f.audio.Play(f.Play(1, true));
    f.audio.Open();
    AudioPlay next = f.Play(1, true);
    next.volume = 0.5f;  // marks the tune that replaced the first
    // The second request comes after Open but before Update, while the first still waits, and
    // takes its place under the same source id.
    f.audio.Play(next);
    f.audio.Update(0);
    ASSERT_EQ(f.device->plays().size(), 1u);
    EXPECT_FLOAT_EQ(f.device->plays()[0].volume, 0.5f);
}

TEST(DeferredAudio, WhatEndsOrNeverLoopsBeforeTheDeviceOpensIsNotPlayedLater) {
    struct Case {
        const char* what;
        void (*before)(DeferredFixture&);
    };
    const Case cases[] = {
        {"a one-shot", [](DeferredFixture& f) { f.audio.Play(f.Play(1, false, true)); }},
        {"a clip played once", [](DeferredFixture& f) { f.audio.Play(f.Play(1, false)); }},
        {"a loop then stopped",
         [](DeferredFixture& f) {
             f.audio.Play(f.Play(1, true));
             f.audio.Stop(1, 0);
         }},
        {"a loop replaced by a clip played once",
         [](DeferredFixture& f) {
             f.audio.Play(f.Play(1, true));
             f.audio.Play(f.Play(1, false));
         }},
        {"a loop of a released source",
         [](DeferredFixture& f) {
             f.audio.Play(f.Play(1, true));
             f.audio.Release(1);
         }},
    };
    // Each case gets a fresh fixture, so a loop left waiting by one cannot reach the device of the
    // next.
    for (const Case& c : cases) {
        DeferredFixture f;
        c.before(f);
        EXPECT_FALSE(f.audio.IsPlaying(1, 0)) << c.what;
        f.audio.Open();
        f.audio.Update(0);
        ASSERT_NE(f.device, nullptr) << c.what;
        EXPECT_TRUE(f.device->plays().empty()) << c.what;
    }
}

TEST(DeferredAudio, OnceOpenEverythingGoesToTheDeviceAndItOpensOnlyOnce) {
    DeferredFixture f;
    f.audio.Open();
    HeadlessAudio* first = f.device;
    // A second call to the factory would overwrite f.device, so an unchanged pointer shows that it
    // ran once.
    f.audio.Open();
    EXPECT_EQ(f.device, first);
    // With the device open, a one-shot arrives without waiting for an Update.
    f.audio.Play(f.Play(2, false, true));
    ASSERT_EQ(f.device->plays().size(), 1u);
    EXPECT_TRUE(f.device->plays()[0].oneShot);
    EXPECT_TRUE(f.audio.IsPlaying(2, 0));
    f.audio.Stop(2, 0.1);
    EXPECT_EQ(f.device->stops().size(), 1u);
}

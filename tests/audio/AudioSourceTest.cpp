/*
 * Checks sound from rendered samples up to the behaviour of a playing source. The first two tests
 * look at sample data directly: recipe rendering and the clips of SoundBank. The rest build an
 * AudioFixture, act on an AudioSource, advance the HeadlessApp by frames or seconds, and then
 * compare the source's own state with the plays and stops that HeadlessAudio has recorded. Clip
 * lengths and run times are chosen together, so changing one of them can make a check meaningless.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/SoundBank.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynthesiser.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"

using namespace platform;

namespace {

// The single default layer gives the clip some content; the name matters more, because recorded
// plays are identified by it.
AudioClipPtr Beep(const char* name, float seconds) {
    ClipRecipe r;
    r.duration = seconds;
    r.Add({});
    return AudioClip::Make(name, r);
}

// The app must stay declared above the audio reference: members are initialised in declaration
// order, and the reference is taken from the app's engine.
struct AudioFixture {
    HeadlessApp app;
    HeadlessAudio& audio = *app.engine().Get<AudioService>().headless();
    AudioSource& Source(const char* name) {
        return app.scene().CreateObject(name).AddComponent<AudioSource>();
    }
};

}  // namespace

// At 8000 samples a second, 0.5 s gives 4000 samples, and layers running from 0.1 s to 0.4 s cover
// samples 800 to 3200.
TEST(ClipSynthesiser, RendersTheRecipeDeterministicallyWithinFullScale) {
    ClipRecipe r;
    r.duration = 0.5f;
    r.sampleRate = 8000;
    ClipRecipe::Layer tone;
    tone.start = 0.1f;
    tone.length = 0.3f;
    tone.gain = 2.0f;  // louder than full scale: must be clipped, not wrapped
    r.Add(tone);
    ClipRecipe::Layer noise = tone;
    noise.wave = ClipRecipe::Wave::Noise;
    noise.fromHz = noise.toHz = 3000;
    r.Add(noise);

    std::vector<float> a = ClipSynthesiser::Render(r);
    ASSERT_EQ(a.size(), 4000u);
    // A second render must match sample for sample, noise included, so no random state may carry
    // over between renders.
    EXPECT_EQ(a, ClipSynthesiser::Render(r));
    EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](float s) { return s >= -1 && s <= 1; }));
    // Silent before the layers start and after they end; sounding in between.
    EXPECT_TRUE(std::all_of(a.begin(), a.begin() + 800, [](float s) { return s == 0; }));
    // Sample 3200 is left unchecked, so rounding of the layer's end may fall on either side of it.
    EXPECT_TRUE(std::all_of(a.begin() + 3201, a.end(), [](float s) { return s == 0; }));
    float peak = 0;
    for (size_t i = 800; i < 3200; ++i) peak = std::max(peak, std::abs(a[i]));
    EXPECT_GT(peak, 0.5f);
}

TEST(SoundBank, EveryClipIsNamedAfterItsFieldAndAudible) {
    for (const std::string& name : SoundBank::ClipNames()) {
        AudioClipPtr clip = SoundBank::Clip(name);
        // The assertion ends the test on a missing clip, before the lines below dereference it.
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.05f) << name;
        float peak = 0;
        for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f) << name << " is silent";
        EXPECT_LE(peak, 1.0f) << name;
    }
    EXPECT_EQ(SoundBank::Clip("noSuchClip"), nullptr);
}

TEST(AudioSource, OneShotsOverlapAndAreRecordedWithSourceVolumeAndFrame) {
    AudioFixture f;
    AudioSource& hero = f.Source("audioSourceForCharactor");
    hero.SetVolume(0.5f);
    f.app.RunFrames(3);
    hero.PlayOneShot(Beep("swordMc", 0.4f), 0.8f);
    hero.PlayOneShot(Beep("swordMc", 0.4f), 1.0f);
    ASSERT_EQ(f.audio.plays().size(), 2u);
    const auto& first = f.audio.plays()[0];
    EXPECT_EQ(first.clip, "swordMc");
    EXPECT_EQ(first.source, "audioSourceForCharactor");
    // The source volume scales the one-shot's own: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(first.volume, 0.4f);
    EXPECT_EQ(first.frame, 3u);
    EXPECT_TRUE(first.oneShot);
    EXPECT_EQ(f.audio.CountOf("swordMc"), 2);
    EXPECT_TRUE(hero.isPlaying());
    EXPECT_EQ(hero.clip(), nullptr) << "a one-shot does not become the source's clip";
}

TEST(AudioSource, IsPlayingForTheClipsLengthUnlessLooping) {
    AudioFixture f;
    AudioSource& page = f.Source("page");
    page.SetClip(Beep("nextPageLevel", 0.5f));
    page.Play();
    // The two runs straddle the clip's 0.5 s end: 0.45 s is just before it, 0.55 s just after.
    f.app.RunSeconds(0.45);
    EXPECT_TRUE(page.isPlaying());
    f.app.RunSeconds(0.1);
    EXPECT_FALSE(page.isPlaying());

    AudioSource& loop = f.Source("loop");
    loop.loop = true;
    loop.SetClip(Beep("step", 0.5f));
    loop.Play();
    f.app.RunSeconds(3);
    EXPECT_TRUE(loop.isPlaying());
    loop.Stop();
    EXPECT_FALSE(loop.isPlaying());
    // One stop is recorded, the explicit one on the loop; the page clip that ran out by itself
    // left none.
    ASSERT_EQ(f.audio.stops().size(), 1u);
    EXPECT_EQ(f.audio.stops()[0].source, "loop");
}

TEST(AudioSource, SoundRunsInRealTimeWhateverTheGameTimeScale) {
    AudioFixture f;
    AudioSource& s = f.Source("s");
    s.SetClip(Beep("x", 0.5f));
    // Game time stands still at scale 0, yet 0.6 s of running must still finish the 0.5 s clip.
    f.app.time().SetTimeScale(0);
    s.Play();
    f.app.RunSeconds(0.6);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, StopEndsClipAndOneShotsAndPlayReplacesTheClip) {
    AudioFixture f;
    AudioSource& s = f.Source("music");
    s.SetClip(Beep("a", 5));
    s.Play();
    s.PlayOneShot(Beep("b", 5));
    s.SetClip(Beep("c", 0.1f));  // a new clip waits for the next Play
    EXPECT_TRUE(s.isPlaying());
    s.Play();  // replaces "a"; "b" plays on
    // After 0.5 s the 0.1 s clip "c" has run out, so a source that still plays must be sounding
    // the 5 s one-shot "b".
    f.app.RunSeconds(0.5);
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(f.audio.plays().back().clip, "c");
}

TEST(AudioSource, InactiveSourcePlaysNothingAndDeactivationSilencesIt) {
    AudioFixture f;
    AudioSource& s = f.Source("s");
    s.SetClip(Beep("a", 5));
    // Plays asked of an inactive object are dropped without a record, for the clip and the
    // one-shot alike.
    s.gameObject().SetActive(false);
    s.Play();
    s.PlayOneShot(Beep("b", 1));
    EXPECT_TRUE(f.audio.plays().empty());
    s.gameObject().SetActive(true);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
}

// Out-of-range volumes are clamped to 0..1, so -2 becomes 0 and 7 becomes 1. NaN must become 0; a
// stored NaN would fail the comparison, since it equals nothing.
TEST(AudioSource, VolumeStaysWithinSilenceAndFull) {
    AudioFixture f;
    AudioSource& s = f.Source("s");
    struct Case {
        float set, expected;
    } cases[] = {{0.3f, 0.3f}, {-2, 0}, {7, 1}, {std::nanf(""), 0}};
    for (const Case& c : cases) {
        s.SetVolume(c.set);
        EXPECT_FLOAT_EQ(s.volume(), c.expected) << c.set;
    }
}

TEST(AudioSource, MutedPlaysAreRecordedAsMuted) {
    AudioFixture f;
    AudioSource& s = f.Source("s");
    // Muting keeps the play in the record and sets its flag, so a muted play can be told from one
    // that never happened.
    s.SetMute(true);
    s.PlayOneShot(Beep("a", 1));
    ASSERT_EQ(f.audio.plays().size(), 1u);
    EXPECT_TRUE(f.audio.plays()[0].muted);
}

/*
 * Checks how many particles an effect emits and when it counts as playing, emitting or finished.
 * Activating the object starts the effect, so the tests drive it mainly through SetActive and
 * simulated time.
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/ui/ParticleSystem.h"

namespace {

using platform::HeadlessApp;
using platform::ParticleSystem;

ParticleSystem& MakeEffect(HeadlessApp& app, bool startActive, bool looping) {
    auto& object = app.scene().CreateObject("fx");
    // Kept inactive until the fields are set, so that activation plays with these values and not
    // the defaults.
    object.SetActive(false);
    auto& fx = object.AddComponent<ParticleSystem>();
    fx.duration = 1;
    fx.looping = looping;
    fx.burstCount = 10;
    fx.emissionRate = 30;
    fx.startLifetime = 0.5f;
    object.SetActive(startActive);
    return fx;
}

TEST(Particles, SwitchingTheEffectOnPlaysABurstThenTheRateForItsDuration) {
    HeadlessApp app;
    auto& fx = MakeEffect(app, true, false);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_EQ(fx.emittedCount(), 10u);
    app.RunSeconds(1);
    // The burst of 10 plus 30 per second for 1 s.
    EXPECT_EQ(fx.emittedCount(), 40u);
    EXPECT_FALSE(fx.isEmitting());
    EXPECT_TRUE(fx.isPlaying());  // the last particles still live
    // The last particles end by 1 + 0.5 s, before the 1.6 s reached here.
    app.RunSeconds(0.6);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(fx.particleCount(), 0);
    EXPECT_EQ(fx.emittedCount(), 40u);
}

TEST(Particles, LoopingEffectBurstsAgainEachCycle) {
    HeadlessApp app;
    auto& fx = MakeEffect(app, true, true);
    app.RunSeconds(2);
    // Bursts fall at 0, 1 and 2 s, the last opening a third cycle.
    EXPECT_EQ(fx.emittedCount(), 10u + 30 + 10 + 30 + 10);
    EXPECT_TRUE(fx.isEmitting());
}

TEST(Particles, SwitchingOffStopsAndClearsAndStopLetsParticlesLiveOut) {
    HeadlessApp app;
    auto& fx = MakeEffect(app, false, true);
    EXPECT_FALSE(fx.isPlaying());
    fx.gameObject().SetActive(true);
    app.RunSeconds(0.25);
    fx.gameObject().SetActive(false);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_EQ(fx.particleCount(), 0);

    fx.gameObject().SetActive(true);
    app.RunSeconds(0.25);
    int alive = fx.particleCount();
    fx.Stop();
    EXPECT_EQ(fx.particleCount(), alive);
    EXPECT_TRUE(fx.isPlaying());
    app.RunSeconds(0.6);
    EXPECT_FALSE(fx.isPlaying());
}

TEST(Particles, PlayWhilePlayingDoesNotRestart) {
    HeadlessApp app;
    auto& fx = MakeEffect(app, true, false);
    app.RunSeconds(0.5);
    auto emitted = fx.emittedCount();
    // A restart would add another burst of 10 at once.
    fx.Play();
    EXPECT_EQ(fx.emittedCount(), emitted);
}

}  // namespace

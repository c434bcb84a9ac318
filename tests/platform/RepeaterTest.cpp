/*
 * Checks Repeater, which runs an action again and again on game time for as long as its owner
 * component exists. The fixture notes the frame number of each run, and the tests compare those
 * with the frame in which the repeat began. The headless app advances 60 frames per second, so 0.5
 * seconds are 30 frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/sequence/Repeater.h"

namespace {

using platform::Repeater;

class Repeats : public ::testing::Test {
  protected:
    // The body runs after the members below are built, so the owner has already been through one
    // frame when a test begins. Those members are made from app, which must stay declared first.
    Repeats() { app.RunFrame(); }
    platform::HeadlessApp app;
    Repeater& repeater = app.engine().Get<Repeater>();
    platform::GameObject& object = app.scene().CreateObject("owner");
    platform::Component& owner = object.AddComponent<platform::Component>();
    std::vector<uint64_t> frames;
    void Note() { frames.push_back(app.time().frameCount()); }
};

TEST_F(Repeats, RunsAfterTheFirstDelayThenEveryIntervalOfGameTime) {
    const uint64_t start = app.time().frameCount();
    repeater.Start(
        owner, [this] { Note(); }, 0.5, 1.0);
    // 156 frames: enough for runs at 30, 90 and 150, but not for the next at 210.
    app.RunSeconds(2.6);
    EXPECT_EQ(frames, (std::vector<uint64_t>{start + 30, start + 90, start + 150}));
}

TEST_F(Repeats, SlowedGameTimeSlowsTheRepeats) {
    const uint64_t start = app.time().frameCount();
    app.time().SetTimeScale(0.5f);
    repeater.Start(
        owner, [this] { Note(); }, 1.0, 1.0);
    // RunSeconds counts unscaled time, so this is 246 frames. At half speed one second of game
    // time takes 120 of them, giving two runs.
    app.RunSeconds(4.1);
    EXPECT_EQ(frames, (std::vector<uint64_t>{start + 120, start + 240}));
}

TEST_F(Repeats, KeepRunningWhileTheOwnerIsInactiveAndEndWithItsDestruction) {
    repeater.Start(
        owner, [this] { Note(); }, 0.25, 0.25);
    object.SetActive(false);
    app.RunFrames(60);
    // 0.25 seconds are 15 frames, so 60 frames hold four runs.
    EXPECT_EQ(frames.size(), 4u);
    app.scene().Destroy(object);
    app.RunFrames(60);
    EXPECT_EQ(frames.size(), 4u);
    EXPECT_EQ(repeater.RunningCount(), 0);
}

TEST_F(Repeats, AnActionCanStopItsOwnRepeat) {
    Repeater::Handle handle;
    // The action reads handle by reference, which works because even with no delay the first run
    // comes in a later frame, after this assignment.
    handle = repeater.Start(
        owner,
        [&] {
            Note();
            if (frames.size() == 3) repeater.Stop(handle);
        },
        0, 0);
    EXPECT_TRUE(repeater.IsRunning(handle));
    app.RunFrames(10);
    EXPECT_EQ(frames.size(), 3u);  // every frame, then stopped
    EXPECT_FALSE(repeater.IsRunning(handle));
}

}  // namespace

/*
 * Checks sequences, coroutines that a component owns and the scene resumes frame by frame.
 * StartSequence runs the body up to its first wait, and the waits bring it back in a later frame
 * or, for EndOfFrame, late in the same one. The test coroutines write down the frame in which they
 * go on, and the tests compare that with fixed numbers at 60 frames per second. Within a frame,
 * components update first, then sequences resume, and end-of-frame waits come after tweens.
 * Further tests cover nested sequences and the ways one can be ended early.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

using namespace platform;
using ::testing::ElementsAre;

namespace {

using Journal = std::vector<std::string>;

// Needs a living app, whose engine is the current one. The count is 0 until the first frame has
// run.
uint64_t Frame() {
    return Engine::Current().time().frameCount();
}

// A component that owns sequences; it can start one from its Update in a chosen frame, so
// that waits begin mid-frame as they do in the game.
class Owner : public Component {
  public:
    // A function that makes the sequence, not the sequence itself, so that the coroutine is
    // created inside the chosen Update.
    std::function<Sequence()> startInUpdate;
    uint64_t startFrame = 1;
    SequenceHandle handle;

  protected:
    void Update() override {
        // The second condition covers owners that were given no function; calling an empty one
        // would throw.
        if (Frame() == startFrame && startInUpdate) handle = StartSequence(startInUpdate());
    }
};

// Sequences take what they use by value: pointers to objects that outlive them.
Sequence WaitSeconds(double seconds, uint64_t* resumedFrame) {
    co_await WaitForSeconds(seconds);
    *resumedFrame = Frame();
}

Sequence Steps(Journal* journal) {
    journal->push_back("before first wait");
    co_await NextFrame();
    // Read after the wait, so the text names the frame of resuming and not the one in which the
    // wait began.
    journal->push_back("frame " + std::to_string(Frame()));
    co_await NextFrame();
    journal->push_back("frame " + std::to_string(Frame()));
}

TEST(Sequence, RunsAtOnceUpToItsFirstWait) {
    Journal journal;
    HeadlessApp app;
    // Two frames have passed before the start, so the waits are expected to end in frames 3 and 4,
    // and the third frame run below finds nothing left to do.
    app.RunFrames(2);
    Owner& owner = app.scene().CreateObject("level").AddComponent<Owner>();
    SequenceHandle h = owner.StartSequence(Steps(&journal));
    EXPECT_THAT(journal, ElementsAre("before first wait"));
    EXPECT_TRUE(app.scene().sequences().IsRunning(h));
    app.RunFrames(3);
    EXPECT_THAT(journal, ElementsAre("before first wait", "frame 3", "frame 4"));
    EXPECT_FALSE(app.scene().sequences().IsRunning(h));
}

// Sequences resume after the updates of the same frame, so a wait of zero seconds begun in an
// Update could end at once. It must hold until frame 4 instead.
TEST(Sequence, NextFrameStartedInUpdateResumesInTheFollowingFrame) {
    HeadlessApp app;
    Owner& owner = app.scene().CreateObject("level").AddComponent<Owner>();
    uint64_t resumed = 0;
    owner.startFrame = 3;
    owner.startInUpdate = [&] { return WaitSeconds(0, &resumed); };
    app.RunFrames(6);
    EXPECT_EQ(resumed, 4u);
}

struct WaitCase {
    double seconds;
    int frames;  // frames after the one in which the wait began
};

// Found by googletest through the type's namespace and used to describe the case when a test
// fails.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.seconds << " s resumes " << c.frames << " frames later";
}

class WaitForSecondsOnFixedFrames : public ::testing::TestWithParam<WaitCase> {};

// Begins the same wait in the Update of frame 5 and again between frames 5 and 6, and expects both
// to end together. For 0.75 seconds that is 45 frames: nothing may have resumed after frame 49,
// and both must have in frame 50.
TEST_P(WaitForSecondsOnFixedFrames, ResumesInTheFirstFrameThatMuchLater) {
    HeadlessApp app;
    Owner& owner = app.scene().CreateObject("controller").AddComponent<Owner>();
    uint64_t fromUpdate = 0, fromOutside = 0;
    owner.startFrame = 5;
    const double seconds = GetParam().seconds;
    owner.startInUpdate = [&] { return WaitSeconds(seconds, &fromUpdate); };
    app.RunFrames(5);
    owner.StartSequence(WaitSeconds(seconds, &fromOutside));  // between frames 5 and 6
    app.RunFrames(GetParam().frames - 1);
    EXPECT_EQ(fromUpdate, 0u);
    EXPECT_EQ(fromOutside, 0u);
    app.RunFrame();
    EXPECT_EQ(fromUpdate, 5u + GetParam().frames);
    EXPECT_EQ(fromOutside, 5u + GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Seconds, WaitForSecondsOnFixedFrames,
                         ::testing::Values(WaitCase{0.75, 45}, WaitCase{0.5, 30},
                                           WaitCase{0.867, 53},  // one swing
                                           WaitCase{0.578, 35},  // one boss swing
                                           WaitCase{1.0 / 60, 1}, WaitCase{0, 1}, WaitCase{-1, 1},
                                           WaitCase{2.35, 141}));

TEST(Sequence, WaitForSecondsCountsScaledGameTime) {
    HeadlessApp app;
    // At half speed, 0.75 seconds of game time need 90 frames instead of 45.
    app.time().SetTimeScale(0.5f);
    Owner& owner = app.scene().CreateObject("controller").AddComponent<Owner>();
    uint64_t resumed = 0;
    owner.StartSequence(WaitSeconds(0.75, &resumed));
    app.RunFrames(89);
    EXPECT_EQ(resumed, 0u);
    app.RunFrame();
    EXPECT_EQ(resumed, 90u);
}

Sequence WaitForFlag(const bool* flag, uint64_t* resumedFrame) {
    // The condition copies the pointer and reads the flag anew at each check, so the flag must
    // outlive the wait.
    co_await WaitUntil([flag] { return *flag; });
    *resumedFrame = Frame();
}

// Raises a flag from its Update in a chosen frame.
class FlagRaiser : public Component {
  public:
    bool flag = false;
    uint64_t frame = 0;

  protected:
    void Update() override {
        if (Frame() == frame) flag = true;
    }
};

TEST(Sequence, WaitUntilResumesInTheFrameItsConditionHolds) {
    HeadlessApp app;
    FlagRaiser& raiser = app.scene().CreateObject("level").AddComponent<FlagRaiser>();
    raiser.frame = 7;
    uint64_t resumed = 0;
    raiser.StartSequence(WaitForFlag(&raiser.flag, &resumed));
    app.RunFrames(10);
    EXPECT_EQ(resumed, 7u);  // updates run before sequences in a frame
}

// Even a condition that already holds doesn't let the body run on inside StartSequence; it is
// first acted on in the next frame, here the fourth.
TEST(Sequence, WaitUntilAlreadyTrueStillWaitsForTheNextFrame) {
    HeadlessApp app;
    app.RunFrames(3);
    Owner& owner = app.scene().CreateObject("level").AddComponent<Owner>();
    bool yes = true;
    uint64_t resumed = 0;
    owner.StartSequence(WaitForFlag(&yes, &resumed));
    EXPECT_EQ(resumed, 0u);
    app.RunFrame();
    EXPECT_EQ(resumed, 4u);
}

Sequence LookAtEndOfFrame(Transform* moved, Vector3* seen, uint64_t* frame) {
    co_await EndOfFrame();
    *seen = moved->position();
    *frame = Frame();
}

// Starts a move and an end-of-frame look in the same Update.
class MoveAndLook : public Component {
  public:
    // Differs from the target of the move, so a look that never happened can't pass for a good
    // one.
    Vector3 seen{-1, -1, -1};
    uint64_t lookedInFrame = 0;

  protected:
    void Update() override {
        if (Frame() != 2) return;
        // A move of no length, which has to be in place by the time the sequence looks at the end
        // of this same frame.
        Tweens::Move(transform(), {1, 0, 0}, 0).SetEase(Ease::Linear);
        StartSequence(LookAtEndOfFrame(&transform(), &seen, &lookedInFrame));
    }
};

TEST(Sequence, EndOfFrameResumesLateInTheSameFrameAfterTweens) {
    HeadlessApp app;
    MoveAndLook& mover = app.scene().CreateObject("hero").AddComponent<MoveAndLook>();
    app.RunFrames(3);
    EXPECT_EQ(mover.lookedInFrame, 2u);
    EXPECT_EQ(mover.seen, Vector3(1, 0, 0));
}

TEST(Sequence, StopByHandleEndsItAndStoppingTwiceIsHarmless) {
    HeadlessApp app;
    Owner& owner = app.scene().CreateObject("level").AddComponent<Owner>();
    uint64_t stopped = 0, kept = 0;
    SequenceHandle h = owner.StartSequence(WaitSeconds(0.5, &stopped));
    owner.StartSequence(WaitSeconds(0.5, &kept));
    app.RunFrames(10);
    owner.StopSequence(h);
    // The handle's sequence has ended by now, and the handle below never had one. Neither call may
    // disturb the second sequence, which still resumes in frame 30.
    owner.StopSequence(h);
    owner.StopSequence(SequenceHandle{});
    EXPECT_FALSE(app.scene().sequences().IsRunning(h));
    app.RunFrames(60);
    EXPECT_EQ(stopped, 0u);
    EXPECT_EQ(kept, 30u);
}

Sequence Child(Journal* journal, double seconds) {
    journal->push_back("child begins " + std::to_string(Frame()));
    co_await WaitForSeconds(seconds);
    journal->push_back("child ends " + std::to_string(Frame()));
}

// Awaiting a child runs it at once, up to its own first wait, and holds the parent until the child
// has finished.
Sequence Parent(Journal* journal) {
    journal->push_back("parent begins " + std::to_string(Frame()));
    co_await Child(journal, 0.5);
    journal->push_back("parent after child " + std::to_string(Frame()));
    co_await Child(journal, 0);
    journal->push_back("parent after second child " + std::to_string(Frame()));
}

// The first child waits 0.5 seconds from frame 1 and ends in 31. In that same frame the parent
// goes on and begins the second child, whose wait of zero costs one frame, so both are done in 32.
TEST(Sequence, ParentResumesInTheFrameItsChildEnds) {
    Journal journal;
    HeadlessApp app;
    app.RunFrame();
    Owner& owner = app.scene().CreateObject("level").AddComponent<Owner>();
    owner.StartSequence(Parent(&journal));
    EXPECT_THAT(journal, ElementsAre("parent begins 1", "child begins 1"));
    app.RunFrames(40);
    EXPECT_THAT(journal, ElementsAre("parent begins 1", "child begins 1", "child ends 31",
                                     "parent after child 31", "child begins 31", "child ends 32",
                                     "parent after second child 32"));
}

Sequence Instant(Journal* journal) {
    journal->push_back("instant");
    // Makes this function a coroutine although it waits for nothing.
    co_return;
}

Sequence ParentOfInstant(Journal* journal) {
    co_await Instant(journal);
    journal->push_back("parent goes on");
}

TEST(Sequence, ChildThatNeverWaitsLetsItsParentGoOnAtOnce) {
    Journal journal;
    HeadlessApp app;
    Owner& owner = app.scene().CreateObject("level").AddComponent<Owner>();
    SequenceHandle h = owner.StartSequence(ParentOfInstant(&journal));
    EXPECT_THAT(journal, ElementsAre("instant", "parent goes on"));
    // The whole chain finished inside StartSequence, so the handle it returned is already out of
    // date.
    EXPECT_FALSE(app.scene().sequences().IsRunning(h));
}

// The handle names only the parent, yet the child's wait must go with it: its end would have come
// in frame 30, well within the 65 frames run, and the journal shows no trace of it.
TEST(Sequence, StoppingTheParentByHandleStopsTheChildItWaitsFor) {
    Journal journal;
    HeadlessApp app;
    Owner& owner = app.scene().CreateObject("level").AddComponent<Owner>();
    SequenceHandle parent = owner.StartSequence(Parent(&journal));
    app.RunFrames(5);
    owner.StopSequence(parent);
    app.RunFrames(60);
    EXPECT_THAT(journal, ElementsAre("parent begins 0", "child begins 0"));
    EXPECT_EQ(app.scene().sequences().RunningCount(), 0);
}

// Sets a flag when the sequence's frame is torn down, as locals of a stopped sequence are.
struct Tidy {
    bool* tidied;
    ~Tidy() { *tidied = true; }
};

Sequence HoldAndWait(bool* tidied, bool* ranOn) {
    Tidy tidy{tidied};
    // One second is 60 frames; the owner goes away after 20, in the middle of this wait.
    co_await WaitForSeconds(1);
    *ranOn = true;
}

class OwnerCase : public ::testing::TestWithParam<bool> {};  // true: destroy, false: deactivate

// The level is destroyed or switched off while the sequence belongs to the hero below it, so the
// end has to reach owners further down the tree.
TEST_P(OwnerCase, OwnerGoneMidWaitEndsTheSequenceAndFreesItsLocals) {
    HeadlessApp app;
    GameObject& level = app.scene().CreateObject("level");
    GameObject& hero = app.scene().CreateObject("hero", &level.transform());
    Owner& owner = hero.AddComponent<Owner>();
    bool tidied = false, ranOn = false;
    owner.StartSequence(HoldAndWait(&tidied, &ranOn));
    app.RunFrames(20);
    if (GetParam())
        app.scene().Destroy(level);
    else
        level.SetActive(false);
    EXPECT_TRUE(tidied);  // at once, not at the end of the frame
    EXPECT_EQ(app.scene().sequences().RunningCount(), 0);
    // Switching the level on again must not revive the sequence. The 120 frames that follow are
    // twice the length of its wait.
    if (!GetParam()) level.SetActive(true);
    app.RunFrames(120);
    EXPECT_FALSE(ranOn);
}

INSTANTIATE_TEST_SUITE_P(DestroyOrDeactivate, OwnerCase, ::testing::Bool());

TEST(Sequence, InactiveOwnerStartsNothing) {
    HeadlessApp app;
    GameObject& popup = app.scene().CreateObject("popup");
    Owner& owner = popup.AddComponent<Owner>();
    popup.SetActive(false);
    Journal journal;
    SequenceHandle h = owner.StartSequence(Steps(&journal));
    // The handle is empty and the journal too: not even the part before the first wait has run.
    EXPECT_FALSE(h);
    EXPECT_TRUE(journal.empty());
}

Sequence DestroySelfThenWait(GameObject* self, bool* ranOn) {
    co_await NextFrame();
    // Destroys the owner while this body is running. A coroutine may be torn down only while it is
    // suspended, so its frame has to last until the next wait, from which it must not return.
    self->scene().Destroy(*self);
    co_await NextFrame();
    *ranOn = true;
}

TEST(Sequence, SequenceThatDestroysItsOwnObjectEndsCleanly) {
    HeadlessApp app;
    GameObject& fx = app.scene().CreateObject("effect");
    Owner& owner = fx.AddComponent<Owner>();
    bool ranOn = false;
    owner.StartSequence(DestroySelfThenWait(&fx, &ranOn));
    app.RunFrames(5);
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(app.scene().objectCount(), 0u);
}

}  // namespace

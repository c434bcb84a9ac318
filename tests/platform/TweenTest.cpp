/*
 * Drives tweens through a headless app in steps of 1/60 s and checks where the target stands after
 * an exact number of frames. The usual path is to build the app, create an object in its scene,
 * start a tween through Tweens, run frames, then read the target, the callback counters or the
 * handle. The app has to come first because the objects belong to its scene. Frame counts are the
 * durations multiplied by 60, so a tween that ends one frame early or late fails. Easing curves
 * are also checked directly through EaseValue, without an app.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

using namespace platform;
using velmora::testing::Picture;

namespace {

// Tolerance for values read in mid-flight, where rounding is expected. End values are mostly
// compared with EXPECT_EQ instead, because a finished tween has to land on its target bit for bit.
constexpr float kNear = 1e-4f;

struct EndFrameCase {
    float duration;
    // Durations that are not whole frames round up: 1 / 3.5 s is about 17.14 frames, so the target
    // is reached in frame 18.
    int frames;  // 1/60 s frames until the target is reached
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndFrameCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const EndFrameCase& c, std::ostream* os) {
    *os << c.duration << " s in " << c.frames << " frames";
}

class TweenEndsOnItsLastFrame : public ::testing::TestWithParam<EndFrameCase> {};

// Splitting the run into frames - 1 and then one more pins the end from both sides: neither an
// early nor a late finish passes.
TEST_P(TweenEndsOnItsLastFrame, MoveReachesTargetExactlyOnTheLastFrameAndCompletesOnce) {
    HeadlessApp app;
    GameObject& hero = app.scene().CreateObject("hero");
    hero.transform().SetPosition({1, 2, 0});
    const Vector3 target{4.25f, -1.5f, 0.5f};
    int completions = 0;
    Tweens::Move(hero.transform(), target, GetParam().duration).OnComplete([&] { ++completions; });

    app.RunFrames(GetParam().frames - 1);
    // An exact comparison still works this close to the end. In the 18 frame case OutQuad has
    // about 0.00007 of the way left after frame 17, which is some 0.0002 in x and well above float
    // rounding.
    EXPECT_NE(hero.transform().position(), target);
    EXPECT_EQ(completions, 0);
    app.RunFrame();
    EXPECT_EQ(hero.transform().position(), target);
    EXPECT_EQ(completions, 1);
    // Half a second more shows that completion does not fire again, and the count of 0 that the
    // finished tween was removed.
    app.RunFrames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Durations, TweenEndsOnItsLastFrame,
                         ::testing::Values(EndFrameCase{0.75f, 45}, EndFrameCase{0.5f, 30},
                                           EndFrameCase{0.2f, 12}, EndFrameCase{0.05f, 3},
                                           EndFrameCase{1.0f / 3.5f, 18}));

// A duration of 0 must neither divide by zero nor finish inside the Move call's own frame budget:
// one frame is enough to place the target and call back once.
TEST(Tween, ZeroDurationCompletesOnTheNextTweenPass) {
    HeadlessApp app;
    GameObject& enemy = app.scene().CreateObject("enemy");
    int completions = 0;
    Tweens::Move(enemy.transform(), {3, 0, 0}, 0).OnComplete([&] { ++completions; });
    app.RunFrame();
    EXPECT_EQ(enemy.transform().position(), Vector3(3, 0, 0));
    EXPECT_EQ(completions, 1);
}

// A component that moves on Start and, in a sequence started with the move, waits just as
// long before it looks where it is: the walk of the hero does exactly this.
class Walker : public Component {
  public:
    Vector3 target{2, 1, 0};
    float duration = 0.5f;
    // A start value far from the path, so a sequence that never resumes cannot pass for one that
    // saw the target.
    Vector3 seenAfterWait{-99, -99, -99};
    uint64_t resumedFrame = 0;

  protected:
    void Start() override {
        // The tween is started before the sequence and both last the same time, so they fall due
        // in the same frame. What the sequence then sees depends on tweens being advanced before
        // waiting sequences resume.
        Tweens::Move(transform(), target, duration).SetEase(Ease::Linear);
        StartSequence(WaitAndLook());
    }

  private:
    Sequence WaitAndLook() {
        co_await WaitForSeconds(duration);
        seenAfterWait = transform().position();
        resumedFrame = Engine::Current().time().frameCount();
    }
};

TEST(Tween, SequenceWaitingTheTweensDurationFindsItFinished) {
    HeadlessApp app;
    Walker& walker = app.scene().CreateObject("hero").AddComponent<Walker>();
    app.RunFrames(40);
    EXPECT_EQ(walker.seenAfterWait, walker.target);
    // 0.5 s is 30 frames, and 1 + 30 = 31. The run of 40 frames leaves room for a late resume to
    // show up as a wrong number rather than as 0.
    EXPECT_EQ(walker.resumedFrame, 31u);  // started in frame 1, 0.5 s later
}

TEST(Tween, ChainedTweensTakeTheirTotalDuration) {
    // The button pulse: 0.05 s down, then 0.05 s back from the first one's OnComplete.
    HeadlessApp app;
    GameObject& button = app.scene().CreateObject("button");
    Transform& t = button.transform();
    uint64_t actionFrame = 0;
    // The second tween is created inside the first one's callback, while tweens are being
    // processed. Each lasts 3 frames, so the first ends in frame 3 and the second in frame 6. A
    // new tween that was advanced in the pass that created it would end in 5, and one that lost a
    // frame in 7.
    Tweens::Scale(t, Vector3{0.9f, 0.9f, 0}, 0.05f).OnComplete([&] {
        Tweens::Scale(t, Vector3::One(), 0.05f).OnComplete([&] {
            actionFrame = Engine::Current().time().frameCount();
        });
    });
    app.RunFrames(10);
    EXPECT_EQ(actionFrame, 6u);  // 0.1 s of frames
    EXPECT_EQ(t.localScale(), Vector3::One());
}

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << "ease " << static_cast<int>(c.ease) << " at " << c.t << " is " << c.expected;
}

class EaseAtKnownPoints : public ::testing::TestWithParam<EaseCase> {};

// The expected values can be worked by hand. OutQuad is 1 - (1 - t)², so at 0.25 it gives 1 -
// 0.5625 = 0.4375. InOutQuad at 0.25 gives 2 * 0.0625 = 0.125, and at 0.75 the mirror of that,
// 0.875.
TEST_P(EaseAtKnownPoints, MatchesTheCurve) {
    EXPECT_NEAR(EaseValue(GetParam().ease, GetParam().t), GetParam().expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Points, EaseAtKnownPoints,
                         ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f},
                                           EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                                           EaseCase{Ease::OutQuad, 0.25f, 0.4375f},
                                           EaseCase{Ease::InQuad, 0.5f, 0.25f},
                                           EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                                           EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                                           EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                                           EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                                           EaseCase{Ease::OutBounce, 1 / 2.75f, 1.0f},
                                           EaseCase{Ease::OutBounce, 0.5f, 0.765625f}));

// Exact equality matters here: an ease that returned 0.9999999 at 1 would leave a tween beside its
// target.
TEST(Ease, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InBack,
                   Ease::OutBack, Ease::OutBounce}) {
        EXPECT_EQ(EaseValue(e, 0), 0.f);
        EXPECT_EQ(EaseValue(e, 1), 1.f);
    }
}

// Samples both curves in steps of 0.001. Near its extremum a curve is flat, so the sampling error
// stays far below the tolerance of 0.001.
TEST(Ease, BackEasesOvershootByAboutTenPercent) {
    float highest = 0, lowest = 0;
    for (int i = 0; i <= 1000; ++i) {
        highest = std::max(highest, EaseValue(Ease::OutBack, i / 1000.f));
        lowest = std::min(lowest, EaseValue(Ease::InBack, i / 1000.f));
    }
    EXPECT_NEAR(highest, 1.0998f, 1e-3f);
    EXPECT_NEAR(lowest, -0.0998f, 1e-3f);
}

TEST(Tween, DefaultEaseIsOutQuad) {
    HeadlessApp app;
    GameObject& label = app.scene().CreateObject("label");
    Tweens::Move(label.transform(), {1, 0, 0}, 1.0f);
    app.RunFrames(30);
    // Half way through, OutQuad gives 1 - 0.5² = 0.75, while a linear default would give 0.5.
    EXPECT_NEAR(label.transform().position().x, 0.75f, kNear);
}

TEST(Tween, OutBackScaleOvershootsThenSettlesOnTarget) {
    HeadlessApp app;
    GameObject& popup = app.scene().CreateObject("container");
    popup.transform().SetLocalScale({0, 0, 0});
    float largest = 0;
    // OnUpdate has to run after the new scale is written, since the callback reads it from the
    // transform. The peak is near 1.1, and 1.05 leaves room for it falling between two of the 18
    // frames.
    Tweens::Scale(popup.transform(), 1.0f, 0.3f).SetEase(Ease::OutBack).OnUpdate([&] {
        largest = std::max(largest, popup.transform().localScale().x);
    });
    app.RunFrames(18);
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(popup.transform().localScale(), Vector3::One());
}

TEST(Tween, CurveEaseFollowsItsKeys) {
    HeadlessApp app;
    GameObject& tv = app.scene().CreateObject("tv");
    tv.transform().SetLocalScale({0, 0, 0});
    Curve pop = Curve::Smooth({{0, 0}, {0.5f, 1.2f}, {1, 1}});
    std::vector<float> seen;
    Tweens::Scale(tv.transform(), 1.0f, 1.0f).SetEase(pop).OnUpdate([&] {
        seen.push_back(tv.transform().localScale().x);
    });
    app.RunFrames(60);
    // One update per frame, the finishing one included. It is an ASSERT because the lines below
    // index the vector.
    ASSERT_EQ(seen.size(), 60u);
    EXPECT_NEAR(seen[29], 1.2f, kNear);  // half way: the curve's peak key
    EXPECT_EQ(seen.back(), 1.0f);
}

struct TimeScaleCase {
    float duration;
    float tweenScale;
    float gameScale;
    // Frames follow from duration * 60 / (tweenScale * gameScale): 0.5 s at 0.25 and 1 takes 30 /
    // 0.25 = 120 frames, and scales of 0.5 and 2 cancel out to 30.
    int frames;
};

void PrintTo(const TimeScaleCase& c, std::ostream* os) {
    *os << c.duration << " s at tween scale " << c.tweenScale << " and game scale " << c.gameScale
        << " in " << c.frames << " frames";
}

class TweenTimeScale : public ::testing::TestWithParam<TimeScaleCase> {};

TEST_P(TweenTimeScale, StretchesTheDuration) {
    HeadlessApp app;
    // The game's scale is set before the tween starts, so that it holds for every frame counted.
    app.time().SetTimeScale(GetParam().gameScale);
    GameObject& hero = app.scene().CreateObject("hero");
    bool done = false;
    Tweens::Move(hero.transform(), {1, 0, 0}, GetParam().duration)
        .SetEase(Ease::Linear)
        .SetTimeScale(GetParam().tweenScale)
        .OnComplete([&] { done = true; });
    app.RunFrames(GetParam().frames - 1);
    EXPECT_FALSE(done);
    app.RunFrame();
    EXPECT_TRUE(done);
    EXPECT_EQ(hero.transform().position(), Vector3(1, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Scales, TweenTimeScale,
                         ::testing::Values(TimeScaleCase{0.5f, 1, 1, 30},
                                           TimeScaleCase{0.5f, 0.25f, 1, 120},  // water: 4x slower
                                           TimeScaleCase{0.5f, 2, 1, 15},
                                           TimeScaleCase{0.5f, 1, 0.5f, 60},
                                           TimeScaleCase{0.5f, 0.5f, 2, 30}));

TEST(Tween, DelayWaitsThenStartsFromWhereTheTargetIsThen) {
    HeadlessApp app;
    GameObject& hero = app.scene().CreateObject("hero");
    bool done = false;
    Tweens::Move(hero.transform(), {10, 0, 0}, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnComplete([&] { done = true; });
    app.RunFrames(29);
    EXPECT_EQ(hero.transform().position(), Vector3(0, 0, 0));
    hero.transform().SetPosition({6, 0, 0});  // moved by something else during the delay
    app.RunFrames(16);                        // delay over at frame 30, then a quarter
    // Frame 45 is 15 frames into a tween of 30, so half of the way from 6 to 10 is done: 8. A
    // start value taken when the tween was created would give 5.
    EXPECT_NEAR(hero.transform().position().x, 6 + 4 * 0.5f, kNear);
    app.RunFrames(14);
    EXPECT_FALSE(done);
    app.RunFrame();  // frame 60: 1 s in all
    EXPECT_TRUE(done);
}

TEST(Tween, KillWithoutCompletingLeavesTheTargetWhereItIs) {
    HeadlessApp app;
    GameObject& hero = app.scene().CreateObject("hero");
    int completions = 0;
    Tween move = Tweens::Move(hero.transform(), {1, 0, 0}, 1).OnComplete([&] { ++completions; });
    app.RunFrames(10);
    Vector3 stoppedAt = hero.transform().position();
    move.Kill();
    // The 60 frames are more than the tween had left, so a tween that was still running would have
    // reached the target and completed.
    app.RunFrames(60);
    EXPECT_EQ(hero.transform().position(), stoppedAt);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(move.IsActive());
}

TEST(Tween, KillCompletingJumpsToTheEndAndCompletesOnce) {
    HeadlessApp app;
    GameObject& hero = app.scene().CreateObject("hero");
    int completions = 0;
    Tween move = Tweens::Move(hero.transform(), {1, 0, 0}, 1).OnComplete([&] { ++completions; });
    app.RunFrames(10);
    move.Kill(true);
    // The second call goes through a handle whose tween has already ended, and must not run
    // OnComplete again.
    move.Kill(true);
    app.RunFrames(60);
    EXPECT_EQ(hero.transform().position(), Vector3(1, 0, 0));
    EXPECT_EQ(completions, 1);
}

TEST(Tween, KillByTargetStopsOnlyThatTargetsTweens) {
    HeadlessApp app;
    GameObject& hero = app.scene().CreateObject("hero");
    GameObject& label = app.scene().CreateObject("label");
    Tweens::Move(hero.transform(), {1, 0, 0}, 1);
    Tweens::Scale(hero.transform(), 2.0f, 1);
    Tweens::Move(label.transform(), {0, 1, 0}, 0.5f);
    app.RunFrames(5);
    Vector3 heroAt = hero.transform().position();
    Vector3 heroScale = hero.transform().localScale();

    // Kill returns how many tweens it stopped. The hero has two, of different kinds, and the
    // label's must not be counted.
    EXPECT_EQ(Tweens::Kill(hero.transform()), 2);
    EXPECT_FALSE(Tweens::IsTweening(hero.transform()));
    EXPECT_TRUE(Tweens::IsTweening(label.transform()));
    app.RunFrames(30);
    EXPECT_EQ(hero.transform().position(), heroAt);
    EXPECT_EQ(hero.transform().localScale(), heroScale);
    // The label's tween needs 30 frames and has had 5 + 30, so it ran to its end undisturbed.
    EXPECT_EQ(label.transform().position(), Vector3(0, 1, 0));
}

TEST(Tween, FadeIsFoundByItsComponentAsWellAsByItsColour) {
    HeadlessApp app;
    Picture& picture = app.scene().CreateObject("image").AddComponent<Picture>();
    picture.SetColor({0.2f, 0.4f, 0.6f, 1});
    // Picture derives from both Component and Colored, so the two references name different base
    // subobjects. The fade is started through one and killed below through the component, and both
    // must lead to the same tween.
    Colored& colored = picture;
    Tweens::Fade(colored, 0, 0.5f);
    app.RunFrames(15);
    Color half = picture.color();
    EXPECT_FLOAT_EQ(half.r, 0.2f);  // only alpha moves
    EXPECT_FLOAT_EQ(half.b, 0.6f);
    EXPECT_NEAR(half.a, 0.25f, kNear);  // OutQuad at one half
    EXPECT_EQ(Tweens::Kill(picture), 1);
}

TEST(Tween, FadeEndsExactlyOnItsAlpha) {
    HeadlessApp app;
    Picture& dim = app.scene().CreateObject("dim").AddComponent<Picture>();
    dim.SetColor({0, 0, 0, 0});
    Tweens::Fade(dim, 190 / 255.f, 0.2f);
    app.RunFrames(12);
    // Compared exactly with the same expression that was passed in: the last frame has to write
    // the requested alpha, not an interpolated value next to it.
    EXPECT_EQ(dim.color().a, 190 / 255.f);
}

TEST(Tween, TintMovesEveryChannelAndEndsOnTheColour) {
    HeadlessApp app;
    Picture& hit = app.scene().CreateObject("hit flash").AddComponent<Picture>();
    const Color red{1, 0, 0, 0.5f};
    // The picture starts white, so after half of the time green is halfway from 1 to 0 and alpha
    // halfway from 1 to 0.5.
    Tweens::Tint(hit, red, 0.5f).SetEase(Ease::Linear);
    app.RunFrames(15);
    EXPECT_NEAR(hit.color().g, 0.5f, kNear);
    EXPECT_NEAR(hit.color().a, 0.75f, kNear);
    app.RunFrames(15);
    EXPECT_EQ(hit.color(), red);
}

TEST(Tween, GetterSetterTweenDrivesAnyValue) {
    HeadlessApp app;
    GameObject& slider = app.scene().CreateObject("slider");
    float value = 0.25f;
    Vector3 size{100, 100, 0};
    // The slider is only the object the tween belongs to; the animated value lives in a local that
    // the getter and setter reach by reference. After 45 of 90 frames it is 0.25 + 0.5 * 0.5 =
    // 0.5.
    Tweens::To(
        slider, [&] { return value; }, [&](float v) { value = v; }, 0.75f, 1.5f)
        .SetEase(Ease::Linear);
    Tweens::To(
        slider, [&] { return size; }, [&](const Vector3& v) { size = v; }, Vector3{450, 450, 0},
        0.5f);
    app.RunFrames(45);
    EXPECT_NEAR(value, 0.5f, kNear);
    EXPECT_EQ(size, Vector3(450, 450, 0));
    app.RunFrames(45);
    EXPECT_EQ(value, 0.75f);
}

TEST(Tween, PreparedTweenWaitsForRestartAndCanRunAgain) {
    HeadlessApp app;
    GameObject& sound = app.scene().CreateObject("sound button");
    GameObject& music = app.scene().CreateObject("music button");
    for (GameObject* b : {&sound, &music}) {
        b->transform().SetLocalScale({0, 0, 0});
        // Two opposite tweens are prepared on the same scale. Both are paused and kept after
        // finishing, so they can share the property as long as only one is restarted at a time. No
        // handle is stored: they are found again by target and id.
        Tweens::Scale(b->transform(), 1.0f, 0.25f)
            .SetFrom(Vector3{0, 0, 0})
            .SetId("Out")
            .SetAutoKill(false)
            .Pause();
        Tweens::Scale(b->transform(), 0.0f, 0.25f)
            .SetFrom(Vector3{1, 1, 1})
            .SetId("In")
            .SetAutoKill(false)
            .Pause();
    }
    // Longer than the 15 frames either tween needs, so one that ignored Pause would show.
    app.RunFrames(30);
    EXPECT_EQ(sound.transform().localScale(), Vector3(0, 0, 0));

    EXPECT_EQ(Tweens::Restart(sound.transform(), "Out"), 1);
    app.RunFrames(15);
    EXPECT_EQ(sound.transform().localScale(), Vector3::One());
    EXPECT_EQ(music.transform().localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(Tweens::Count(), 4);  // finished, but kept for the next restart

    EXPECT_EQ(Tweens::Restart(sound.transform(), "In"), 1);
    app.RunFrames(15);
    EXPECT_EQ(sound.transform().localScale(), Vector3(0, 0, 0));

    // Restarting from the beginning jumps back to the start value first.
    EXPECT_EQ(Tweens::Restart(sound.transform(), "Out"), 1);
    app.RunFrames(1);
    // One frame in, OutQuad gives 1 - (14/15)², about 0.13. A tween that kept its finished state
    // would still be at 1.
    EXPECT_LT(sound.transform().localScale().x, 0.2f);
    // Without a target, the id matches on both buttons, hence 2, and the sound button's run is
    // restarted midway.
    EXPECT_EQ(Tweens::RestartById("Out"), 2);
    app.RunFrames(15);
    EXPECT_EQ(music.transform().localScale(), Vector3::One());
    EXPECT_EQ(Tweens::Restart(sound.transform(), "Display"), 0);
}

TEST(Tween, RestartRunsOnCompleteAgainEachRun) {
    HeadlessApp app;
    GameObject& button = app.scene().CreateObject("next");
    int completions = 0;
    Tween display = Tweens::Scale(button.transform(), 1.0f, 0.1f)
                        .SetFrom(Vector3{0, 0, 0})
                        .SetAutoKill(false)
                        .OnComplete([&] { ++completions; });
    app.RunFrames(20);
    EXPECT_EQ(completions, 1);
    // The handle still answers because auto kill is off; a tween removed on completion could not
    // be restarted.
    EXPECT_TRUE(display.IsComplete());
    display.Restart();
    app.RunFrames(20);
    EXPECT_EQ(completions, 2);
}

TEST(Tween, YoyoLoopsComeBackToTheStart) {
    HeadlessApp app;
    GameObject& arrow = app.scene().CreateObject("arrow");
    bool done = false;
    Tweens::LocalMove(arrow.transform(), {0, 1, 0}, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { done = true; });
    app.RunFrames(30);
    EXPECT_NEAR(arrow.transform().localPosition().y, 1, kNear);
    app.RunFrames(15);
    EXPECT_NEAR(arrow.transform().localPosition().y, 0.5f, kNear);
    app.RunFrames(15);
    EXPECT_TRUE(done);
    EXPECT_EQ(arrow.transform().localPosition(), Vector3(0, 0, 0));
}

TEST(Tween, EndlessLoopNeverCompletesUntilKilled) {
    HeadlessApp app;
    GameObject& hand = app.scene().CreateObject("tutorial hand");
    bool done = false;
    Tween pulse = Tweens::Scale(hand.transform(), 1.2f, 0.25f).SetLoops(-1, LoopType::Yoyo);
    pulse.OnComplete([&] { done = true; });
    // 600 frames are 40 passes of 15 frames. A loop count of -1 means no end, so only Kill stops
    // the tween.
    app.RunFrames(600);
    EXPECT_FALSE(done);
    EXPECT_TRUE(pulse.IsPlaying());
    pulse.Kill();
    EXPECT_FALSE(pulse.IsActive());
}

TEST(Tween, PausedTweenHoldsAndPlayResumes) {
    HeadlessApp app;
    GameObject& hero = app.scene().CreateObject("hero");
    Tween move = Tweens::Move(hero.transform(), {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
    app.RunFrames(15);
    move.Pause();
    // The pause lasts longer than the 15 frames left, and the time spent in it must not count once
    // Play is called.
    app.RunFrames(30);
    EXPECT_NEAR(hero.transform().position().x, 0.5f, kNear);
    move.Play();
    app.RunFrames(15);
    EXPECT_EQ(hero.transform().position(), Vector3(1, 0, 0));
}

TEST(Tween, DestroyedTargetIsKilledWithoutTouchingIt) {
    HeadlessApp app;
    GameObject& enemy = app.scene().CreateObject("enemy");
    Picture& skin = enemy.AddComponent<Picture>();
    int completions = 0, updatesAfterDestroy = 0;
    bool destroyed = false;
    Tweens::Move(enemy.transform(), {5, 0, 0}, 1).OnComplete([&] { ++completions; });
    // Adding the flag counts only updates that arrive after the destruction; earlier ones add 0.
    Tweens::Fade(skin, 0, 1).OnUpdate([&] { updatesAfterDestroy += destroyed; });
    app.RunFrames(10);
    app.scene().Destroy(enemy);
    destroyed = true;
    app.RunFrames(120);  // the object's memory is gone after the first of these
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(updatesAfterDestroy, 0);
    EXPECT_EQ(Tweens::Count(), 0);
}

// Destroys its object late in the frame, after the tweens have run: the next frame's tweens
// must not reach the freed object.
class LateDestroyer : public Component {
  protected:
    void Start() override { StartSequence(DestroyAtEndOfFrame()); }

  private:
    Sequence DestroyAtEndOfFrame() {
        co_await WaitForSeconds(0.1);
        co_await EndOfFrame();
        // This has to be the last statement: the sequence belongs to a component of the very
        // object it destroys.
        scene().Destroy(gameObject());
    }
};

TEST(Tween, TargetDestroyedAfterTheTweenPassIsNotTouchedNextFrame) {
    HeadlessApp app;
    GameObject& trap = app.scene().CreateObject("trap");
    trap.AddComponent<LateDestroyer>();
    Picture& skin = trap.AddComponent<Picture>();
    Tween move = Tweens::Move(trap.transform(), {1, 1, 0}, 1);
    Tween fade = Tweens::Fade(skin, 0, 1);
    // Move, fade and path are all running when the object goes, so each kind of tween has to
    // notice the lost target. At 0.1 s none of them is near its end of 1 s.
    Tween pathed = Tweens::Path(trap.transform(), {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 1);
    app.RunFrames(30);  // ASan reports any touch of the freed object
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(pathed.IsActive());
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST(Tween, RestartOrCompleteOfADestroyedTargetsTweenDoesNothing) {
    HeadlessApp app;
    GameObject& button = app.scene().CreateObject("button");
    int completions = 0;
    Tween display = Tweens::Scale(button.transform(), 1.0f, 0.2f)
                        .SetId("Display")
                        .SetAutoKill(false)
                        .OnComplete([&] { ++completions; })
                        .Pause();
    app.scene().Destroy(button);
    // No frame has run since Destroy, so Complete itself has to see that the target is gone,
    // rather than rely on a later tween pass to clean up.
    display.Complete();
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(display.IsActive());
    app.RunFrames(2);
    EXPECT_EQ(Tweens::RestartById("Display"), 0);
}

TEST(Tween, CallbacksMayKillAndStartTweensSafely) {
    HeadlessApp app;
    GameObject& hero = app.scene().CreateObject("hero");
    GameObject& label = app.scene().CreateObject("label");
    int labelDone = 0;
    // The hero's update kills every tween on the hero, itself included, and starts another.
    Tweens::Move(hero.transform(), {1, 0, 0}, 1).OnUpdate([&] {
        Tweens::Kill(hero.transform());
        Tweens::Move(label.transform(), {0, 2, 0}, 0.1f).OnComplete([&] { ++labelDone; });
    });
    app.RunFrames(20);
    // Exactly 1 shows that the hero's update ran once. Had the tween survived its own kill, every
    // frame would have started another move of the label.
    EXPECT_EQ(labelDone, 1);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST(Tween, HandleOfAFinishedTweenIsInert) {
    HeadlessApp app;
    GameObject& hero = app.scene().CreateObject("hero");
    Tween move = Tweens::Move(hero.transform(), {1, 0, 0}, 0.1f);
    app.RunFrames(10);
    EXPECT_FALSE(move.IsActive());
    // A new tween may now use the same record; the old handle must not reach it.
    Tween other = Tweens::Move(hero.transform(), {0, 3, 0}, 0.5f);
    move.Kill();
    // If the old handle reached the new tween, the delay of 5 s would keep the hero from arriving
    // within the 30 frames below.
    move.SetEase(Ease::Linear).SetDelay(5);
    EXPECT_TRUE(other.IsActive());
    app.RunFrames(30);
    EXPECT_EQ(hero.transform().position(), Vector3(0, 3, 0));
    EXPECT_FALSE(Tween{}.IsActive());
}

}  // namespace

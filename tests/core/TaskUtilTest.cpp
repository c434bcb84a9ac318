/*
 * Checks three helpers: rounding to a number of decimals, a point on a line through two positions,
 * and an action delayed in game time. The rounding cases come from a table run by one
 * parameterised test. The delay tests schedule through a fixture that counts runs, then step the
 * headless app frame by frame, since nothing happens between frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/TaskUtil.h"
#include "platform/backends/headless/HeadlessApp.h"

using platform::Vector3;

namespace {

// One row of the rounding table: the input, the decimals to keep and the exact float expected
// back.
struct RoundCase {
    float value;
    int digits;
    float expected;
};

class TaskUtilRound : public ::testing::TestWithParam<RoundCase> {};

// Holds delays; does nothing itself.
class Holder : public platform::Component {};

struct DelayFixture : ::testing::Test {
    // Members are initialised in this order, so the app must stay above the object and the
    // component created in its scene.
    platform::HeadlessApp app;
    platform::GameObject& object = app.scene().CreateObject("holder");
    Holder& holder = object.AddComponent<Holder>();
    int runs = 0;
    uint64_t ranAtFrame = 0;

    // The action captures the fixture and notes the frame it ran in, so a test can check the
    // moment as well as the count.
    void Schedule(float seconds) {
        TaskUtil::Delay(
            holder,
            [this] {
                ++runs;
                ranAtFrame = app.time().frameCount();
            },
            seconds);
    }
};

}  // namespace

// The value is scaled, rounded and scaled back: 0.25 with one digit becomes 2.5, goes to the even
// 2 and returns as 0.2, where rounding halves up would give 0.3.
TEST_P(TaskUtilRound, GoesToNearerNeighbourAndHalvesToEven) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(TaskUtil::Round(c.value, c.digits), c.expected)
        << "Round(" << c.value << ", " << c.digits << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Table, TaskUtilRound,
    ::testing::Values(
        // the products 2.5 and 3.5 go to the even neighbour
        RoundCase{0.25f, 1, 0.2f}, RoundCase{0.35f, 1, 0.4f}, RoundCase{7.5f, 0, 8.0f},
        RoundCase{6.5f, 0, 6.0f}, RoundCase{2.5f, 0, 2.0f}, RoundCase{3.5f, 0, 4.0f},
        RoundCase{9.87f, 1, 9.9f}, RoundCase{9.84f, 1, 9.8f},
        // negatives mirror the positives
        RoundCase{-2.5f, 0, -2.0f}, RoundCase{-3.5f, 0, -4.0f}, RoundCase{-0.25f, 1, -0.2f},
        RoundCase{-9.87f, 1, -9.9f}, RoundCase{-2.7f, 0, -3.0f}, RoundCase{-2.2f, 0, -2.0f},
        // the two-decimal callers: screen ratio and the IQ score
        RoundCase{0.5625f, 2, 0.56f}, RoundCase{1.7777778f, 2, 1.78f},
        RoundCase{86.126f, 2, 86.13f},
        // just under a half is not a half, even where adding 0.5 in float would say so
        RoundCase{0.49999997f, 0, 0.0f}, RoundCase{-0.49999997f, 0, -0.0f},
        // already whole, and beyond the range where a float has a fraction
        RoundCase{160.0f, 2, 160.0f}, RoundCase{16777216.0f, 0, 16777216.0f},
        RoundCase{8388609.0f, 0, 8388609.0f}));

TEST(TaskUtilRoundSpecial, NonFiniteValuesPassThrough) {
    // NaN is unequal even to itself, so it needs isnan and not EXPECT_EQ.
    EXPECT_TRUE(std::isnan(TaskUtil::Round(NAN, 2)));
    EXPECT_EQ(TaskUtil::Round(INFINITY, 1), INFINITY);
}

TEST(TaskUtilLerp, FractionOfTheSegmentUnclamped) {
    Vector3 a{1, 2, 3}, b{5, -2, 7};
    EXPECT_EQ(TaskUtil::LerpByDistance(a, b, 0), a);
    EXPECT_EQ(TaskUtil::LerpByDistance(a, b, 1), b);
    EXPECT_EQ(TaskUtil::LerpByDistance(a, b, 0.5f), (Vector3{3, 0, 5}));
    // The factor is not limited to 0..1. At 2 the x is 1 + 4 * 2 = 9, beyond b; at -0.5 it is 1 -
    // 2 = -1, before a.
    EXPECT_EQ(TaskUtil::LerpByDistance(a, b, 2), (Vector3{9, -6, 11}));
    EXPECT_EQ(TaskUtil::LerpByDistance(a, b, -0.5f), (Vector3{-1, 4, 1}));
    // the way line samples at k * 0.025
    Vector3 p = TaskUtil::LerpByDistance({0, 0, 0}, {4, 0, 0}, 39 * 0.025f);
    EXPECT_NEAR(p.x, 3.9f, 1e-5f);
}

TEST_F(DelayFixture, RunsOnceThreeQuartersOfASecondLater) {
    Schedule(0.75f);
    // A frame is a sixtieth of a second, so 0.75 seconds are 45 frames and the action is not due
    // after 44.
    app.RunFrames(44);
    EXPECT_EQ(runs, 0);
    app.RunFrame();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranAtFrame, 45u);
    app.RunSeconds(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayFixture, ZeroSecondsRunsNextFrameNotInsideTheCall) {
    Schedule(0);
    // Even without a wait the action is never run inside Delay, so callers can finish their own
    // work first.
    EXPECT_EQ(runs, 0);
    app.RunFrame();
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayFixture, NegativeTimeAlsoWaitsForTheNextFrame) {
    Schedule(-1);
    EXPECT_EQ(runs, 0);
    app.RunFrame();
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayFixture, FollowsScaledGameTime) {
    // At half speed each frame adds half as much game time, so the same 0.75 seconds take 90
    // frames.
    app.time().SetTimeScale(0.5f);
    Schedule(0.75f);
    app.RunFrames(89);
    EXPECT_EQ(runs, 0);
    app.RunFrame();
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayFixture, OwnerDestroyedBeforehandNeverRuns) {
    Schedule(0.75f);
    app.RunFrames(30);
    // At 30 frames the delay is still pending; destroying its owner ends it, and the two seconds
    // run afterwards would have covered the rest.
    app.scene().Destroy(object);
    app.RunSeconds(2);
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayFixture, OwnerDeactivatedBeforehandNeverRuns) {
    Schedule(0.75f);
    app.RunFrames(30);
    object.SetActive(false);
    app.RunFrames(30);
    // Switching the owner back on does not revive the delay: deactivation cancels it and does not
    // merely pause it.
    object.SetActive(true);
    app.RunSeconds(2);
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayFixture, EmptyActionEndsItsSequenceQuietly) {
    platform::SequenceHandle handle = TaskUtil::Delay(holder, nullptr, 0.1f);
    // Shows that the sequence did start, so its absence later means that it ended and not that it
    // was refused.
    EXPECT_TRUE(app.scene().sequences().IsRunning(handle));
    app.RunSeconds(0.5);
    EXPECT_FALSE(app.scene().sequences().IsRunning(handle));
    EXPECT_TRUE(app.log().Lines().empty());
}

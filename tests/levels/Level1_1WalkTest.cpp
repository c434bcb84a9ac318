// The walk of the tap-to-move level: steps, events, facing, traps and water on the way.

#include <gtest/gtest.h>

#include "levels/Level1_1.h"
#include "levels/VariantBoard.h"
#include "platform/tween/Tweens.h"

using platform::Vector3;
using variantstest::VariantBoard;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The small extra absorbs rounding in the summed frame times, so something seen exactly one frame
// late still passes.
constexpr double kOneFrame = kFrame + 1e-6;

using Board = VariantBoard<Level1_1>;

// Engine time, which advances with the frames the test runs and can be compared with the `at` of a
// heard event.
double Now(Board& b) {
    return b.app.engine().time().time();
}

// Only the sign matters to the tests: positive is facing right, negative is facing left.
float FacingX(const Board& b) {
    return b.hero->charactor1->transform().localScale().x;
}

}  // namespace

TEST(Level1_1Walk, ThreeEmptyHolesRaiseMoveToHoleThriceAndPassingNever) {
    Board b;
    Hole& h0 = b.AddHole("h0", {0, 0, 0});
    Hole& h1 = b.AddHole("h1", {3.5f, 0, 0});
    Hole& h2 = b.AddHole("h2", {7, 0, 0});
    Hole& h3 = b.AddHole("h3", {10.5f, 0, 0});
    b.Chain({&h0, &h1, &h2, &h3});
    b.PutHeroAt(h0);
    b.Begin();

    const double tapped = Now(b);
    b.Press(&h3);
    EXPECT_FALSE(b.level->compleleMoving);
    EXPECT_TRUE(b.level->moving);
    ASSERT_EQ(b.events.Count(EventName::OnTap), 1);
    b.app.RunSeconds(3.5);

    // This must stop the test on a wrong count, since the loop below indexes an array of three
    // holes with `step`.
    ASSERT_EQ(b.events.Count(EventName::OnMoveToHole), 3);
    EXPECT_EQ(b.events.Count(EventName::OnPassingHole), 0);
    const Hole* expected[] = {&h1, &h2, &h3};
    int step = 0;
    for (const auto& h : b.events.heard) {
        // The tap is among the heard events too, so `step` counts only the arrivals.
        if (h.event != EventName::OnMoveToHole) continue;
        EXPECT_EQ(h.hole, expected[step]);
        // 3.5 units apart at 3.5 units a second: one hole a second.
        EXPECT_NEAR(h.at - tapped, step + 1.0, kOneFrame) << "step " << step;
        ++step;
    }
    EXPECT_TRUE(b.level->compleleMoving);
    EXPECT_EQ(b.hero->hole, &h3);
    EXPECT_NEAR(b.hero->transform().position().x, 10.5f, 1e-4f);
    // Nobody was fought: the level stays marked as moving until a later fight.
    EXPECT_TRUE(b.level->moving);
}

// The offsets 3 and 4 give a distance of 5, which takes 5 / 3.5 = 10/7 seconds. After 5/7 seconds
// both x and y must be at half, 1.5 and 2, which holds only if they advance together. The
// tolerances allow about one frame of travel, 0.058 units along the line.
TEST(Level1_1Walk, HeroWalksAtThreeAndAHalfUnitsPerSecondInAStraightLine) {
    Board b;
    Hole& h0 = b.AddHole("h0", {0, 0, 0});
    Hole& h1 = b.AddHole("h1", {3, 4, 0});  // 5 units away
    b.Connect(h0, h1);
    b.PutHeroAt(h0);
    b.Begin();

    b.Press(&h1);
    b.app.RunSeconds(5.0 / 7.0);  // half the way
    const Vector3 mid = b.hero->transform().position();
    EXPECT_NEAR(mid.x, 1.5f, 0.06f);
    EXPECT_NEAR(mid.y, 2.0f, 0.08f);
    const double left = b.SecondsUntil([&] { return b.level->compleleMoving; });
    EXPECT_NEAR(left, 5.0 / 7.0, 2 * kOneFrame);
}

TEST(Level1_1Walk, WayLineRunsFromHeroThroughEveryHoleOfTheRoute) {
    Board b;
    Hole& h0 = b.AddHole("h0", {0, 0, 0});
    Hole& h1 = b.AddHole("h1", {2, 0, 0});
    Hole& h2 = b.AddHole("h2", {2, 2, 0});
    b.Chain({&h0, &h1, &h2});
    b.PutHeroAt(h0);
    b.Begin();

    b.Press(&h2);
    // Two stretches of forty points, the corner between them once more.
    ASSERT_EQ(b.level->wayPoints.size(), 81u);
    EXPECT_EQ(b.level->wayPoints[39], Vector3(2, 0, 0));
    EXPECT_EQ(b.level->wayPoints.back(), Vector3(2, 2, 0));
    EXPECT_TRUE(b.level->focusSkeleton->gameObject().activeSelf());
    EXPECT_EQ(b.level->focusSkeleton->transform().position(), Vector3(2, 2, 0));
}

struct FacingCase {
    bool changeDirectionRuntime;
    bool facesLeftOnTheWayBack;
};

class Level1_1Facing : public testing::TestWithParam<FacingCase> {};

// The route as a whole goes right, from x 0 to x 2, but its second step goes left, from 3.5 to 2.
// That sets the side of the route against the heading of the step, so the flag alone decides which
// way he faces there.
TEST_P(Level1_1Facing, HeroTurnsEachStepOnlyWhenAskedTo) {
    Board b;
    Hole& h0 = b.AddHole("h0", {0, 0, 0});
    Hole& h1 = b.AddHole("h1", {3.5f, 0, 0});
    Hole& h2 = b.AddHole("h2", {2.0f, 3.5f, 0});  // back to the left, still right of the start
    b.Chain({&h0, &h1, &h2});
    b.level->changeDirectionRuntime = GetParam().changeDirectionRuntime;
    b.PutHeroAt(h0);
    b.Begin();

    b.Press(&h2);
    EXPECT_EQ(b.level->direction, FightingDirection::Right);
    EXPECT_GT(FacingX(b), 0);  // the tap turns him to the route's side
    b.app.RunSeconds(0.5);
    EXPECT_GT(FacingX(b), 0);
    // Now 1.5 seconds after the tap. The first step ends at 1.0 and the second, about 3.8 units
    // long, near 2.1, so he is in the middle of the second.
    b.app.RunSeconds(1.0);  // on the second step, heading left
    EXPECT_EQ(FacingX(b) < 0, GetParam().facesLeftOnTheWayBack);
    // Fights in the holes of the route are laid out for the route's side.
    EXPECT_EQ(h2.fightingDirection, FightingDirection::Right);
}

INSTANTIATE_TEST_SUITE_P(Runtime, Level1_1Facing,
                         testing::Values(FacingCase{true, true}, FacingCase{false, false}));

// The trap's 5 is split over two swings of 0.867 seconds: 20 falls to 18, then to 15. His stop at
// 3.3 is the trap's centre, 3.5, less half its width of 0.4.
TEST(Level1_1Walk, SpikeTrapOfFiveTakesTwoThenThreeOneSwingApart) {
    Board b(20);
    Hole& h0 = b.AddHole("h0", {0, 0, 0});
    Hole& h1 = b.AddHole("h1", {3.5f, 0, 0});
    Hole& h2 = b.AddHole("h2", {7, 0, 0});
    b.Chain({&h0, &h1, &h2});
    Trap& spikes = b.AddTrap(TrapType::PunjiStick, {3.5f, 0, 0}, &h1, {0.4f, 0.4f});
    b.PutHeroAt(h0);
    b.Begin();

    b.Press(&h2);
    b.app.RunUntil([&] { return b.events.Count(EventName::OnMoveToHole) == 1; }, 5);
    // The collider stops him at the trap's edge; the step still lasts the full distance.
    EXPECT_NEAR(b.events.heard.back().at - b.events.heard.front().at, 1.0, kOneFrame);
    EXPECT_NEAR(b.hero->transform().position().x, 3.3f, 1e-3f);

    const double first = b.SecondsUntil([&] { return b.hero->Health() != 20; });
    EXPECT_EQ(b.hero->Health(), 18);
    // This wait starts where the first one ended, so the second swing is checked by the sum of
    // both, 2 * 0.867 = 1.734 from his arrival.
    const double second = b.SecondsUntil([&] { return b.hero->Health() != 18; });
    EXPECT_EQ(b.hero->Health(), 15);
    EXPECT_NEAR(first, 0.867, kOneFrame);
    EXPECT_NEAR(first + second, 1.734, kOneFrame);
    EXPECT_TRUE(spikes.isCollision);

    b.SecondsUntil([&] { return b.level->compleleMoving; });
    EXPECT_EQ(b.hero->Health(), 15);
    // The strike marks the hole as passing, and the walk then goes on to h2.
    EXPECT_TRUE(h1.passing);
    EXPECT_EQ(b.hero->hole, &h2);
    EXPECT_FALSE(b.level->isLose);
}

TEST(Level1_1Walk, TrapThatAlreadyStruckIsWalkedPast) {
    Board b(20);
    Hole& h0 = b.AddHole("h0", {0, 0, 0});
    Hole& h1 = b.AddHole("h1", {3.5f, 0, 0});
    Hole& h2 = b.AddHole("h2", {7, 0, 0});
    b.Chain({&h0, &h1, &h2});
    Trap& spikes = b.AddTrap(TrapType::PunjiStick, {3.5f, 0, 0}, &h1, {0.4f, 0.4f});
    // With the flag set before the tap, h1 counts as an empty hole: no wait and no loss, so 7
    // units take 2 seconds. The hole is not marked as passing either, unlike after a strike.
    spikes.isCollision = true;
    b.PutHeroAt(h0);
    b.Begin();

    b.Press(&h2);
    b.app.RunSeconds(2.1);
    EXPECT_EQ(b.hero->Health(), 20);
    EXPECT_EQ(b.hero->hole, &h2);
    EXPECT_TRUE(b.level->compleleMoving);
    EXPECT_FALSE(h1.passing);
}

// The trap takes more than the single point he has, and his power ends at 0, not below.
TEST(Level1_1Walk, SpikeTrapTakingTheLastPowerEndsTheLevel) {
    Board b(1);
    Hole& h0 = b.AddHole("h0", {0, 0, 0});
    Hole& h1 = b.AddHole("h1", {3.5f, 0, 0});
    Hole& h2 = b.AddHole("h2", {7, 0, 0});
    b.Chain({&h0, &h1, &h2});
    b.AddTrap(TrapType::PunjiStick, {3.5f, 0, 0}, &h1, {0.4f, 0.4f});
    b.PutHeroAt(h0);
    b.Begin();

    b.Press(&h2);
    b.app.RunUntil([&] { return b.level->isLose; }, 4);
    EXPECT_EQ(b.hero->Health(), 0);
    EXPECT_TRUE(b.level->compleleMoving);
    // The walk has to end with the loss, or he would go on along the route to h2.
    EXPECT_FALSE(b.level->coMoving);
    EXPECT_FLOAT_EQ(b.level->dieSkeleton->transform().position().x,
                    b.hero->transform().position().x - 0.5f);
    // The level is lost at once, but the fail screen follows about half a second later; the checks
    // on both sides of the wait hold it to that.
    EXPECT_EQ(b.screens.Count("fail"), 0);
    b.app.RunSeconds(0.52);
    EXPECT_EQ(b.screens.Count("fail"), 1);
    // Enough time for the one second step to h2, had the walk gone on.
    b.app.RunSeconds(2);
    EXPECT_NE(b.hero->hole, &h2);  // he never walked on
    EXPECT_LT(b.hero->transform().position().x, 3.6f);
}

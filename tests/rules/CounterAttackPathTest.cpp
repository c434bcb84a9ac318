/*
 * Checks the path arithmetic of a counter-attack without building a board. The value-parameterised
 * cases take a last stretch, check its stop fraction, then rebuild the same stretch at the end of
 * a longer route. The plain tests cover routes of one hole and none, the straight path without a
 * graph, and the length.
 */
#include <gtest/gtest.h>

#include "board/CounterAttack.h"

namespace {

using platform::Vector3;

struct StopCase {
    const char* name;
    Vector3 from, to;
    float fraction;
};

class CounterAttackStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(CounterAttackStop, StopsPartWayAlongTheLastStretch) {
    const StopCase& c = GetParam();
    EXPECT_FLOAT_EQ(CounterAttack::StopFraction(c.from, c.to), c.fraction) << c.name;
    // Along a three-hole route the stop point lies that fraction along the last stretch.
    const Vector3 enemy{-3, 0, 0};
    // The path begins with the enemy's own position, so three holes give four points, and only the
    // last is shortened. GentleClimbLeft ends at (-2.4, 0.8) instead of (-3, 1).
    const auto path = CounterAttack::RoutePath(enemy, {Vector3{-2, 0, 0}, c.from, c.to});
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(path[0], enemy);
    EXPECT_EQ(path[2], c.from);
    EXPECT_FLOAT_EQ(path[3].x, c.from.x + (c.to.x - c.from.x) * c.fraction);
    EXPECT_FLOAT_EQ(path[3].y, c.from.y + (c.to.y - c.from.y) * c.fraction);
}

INSTANTIATE_TEST_SUITE_P(Stretches, CounterAttackStop,
                         ::testing::Values(StopCase{"FlatRight", {0, 0, 0}, {2, 0, 0}, 0.5f},
                                           StopCase{"FlatLeft", {0, 0, 0}, {-2, 0, 0}, 0.8f},
                                           StopCase{"SteepClimb", {0, 0, 0}, {1, 2, 0}, 0.8f},
                                           StopCase{"SteepDrop", {0, 0, 0}, {1, -2, 0}, 0.8f},
                                           StopCase{"GentleClimbRight", {0, 0, 0}, {3, 1, 0}, 0.5f},
                                           StopCase{
                                               "GentleClimbLeft", {0, 0, 0}, {-3, 1, 0}, 0.8f}),
                         [](const auto& p) { return std::string(p.param.name); });

// A route of one hole is not shortened: the end is x = -2, not 80 % of it, -1.6.
TEST(CounterAttackPath, NextHoleAsTargetWalksRightOntoIt) {
    const auto path = CounterAttack::RoutePath({0, 0, 0}, {Vector3{-2, 0, 0}});
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[1], (Vector3{-2, 0, 0}));
}

TEST(CounterAttackPath, NoRouteLeavesTheEnemyWhereItStands) {
    const auto path = CounterAttack::RoutePath({1, 1, 0}, {});
    ASSERT_EQ(path.size(), 1u);
    EXPECT_FLOAT_EQ(CounterAttack::PathLength(path), 0.f);
}

// The 80 % is taken from the second point to the third, 0.8 * 5 = 4. Measured from the enemy's own
// height of 0.1 it would be 4.02.
TEST(CounterAttackPath, WithoutGraphAHoleStraightAboveIsWalkedEightyPercent) {
    const auto path = CounterAttack::StraightPath({0, 0.1f, 0}, {0, 0, 0}, {0, 5, 0});
    ASSERT_EQ(path.size(), 2u);
    EXPECT_FLOAT_EQ(path[1].y, 4.f);
}

// The z values are left out: 5 for the 3-4-5 step, then 2 straight up.
TEST(CounterAttackPath, LengthIsMeasuredFlat) {
    EXPECT_FLOAT_EQ(CounterAttack::PathLength({{0, 0, 5}, {3, 4, -2}, {3, 6, 0}}), 7.f);
}

}  // namespace

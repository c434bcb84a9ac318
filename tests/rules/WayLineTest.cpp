/*
 * Checks the way line's points: Level appends a stretch of 40 points between two places, and
 * GameController trims in place those the hero has passed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/Level.h"
#include "flow/GameController.h"

namespace {

using platform::Vector3;

TEST(WayLine, StretchStartsTwoAndAHalfPercentOutAndEndsFlatOnTheHole) {
    std::vector<Vector3> points;
    Level::AppendWayStretch(points, {0, 0, 3}, {4, 2, 1});
    ASSERT_EQ(points.size(), 40u);
    // Each of the 40 steps is 1/40 of the way, so the first point lies at 4 / 40 = 0.1 and 2 / 40
    // = 0.05.
    EXPECT_FLOAT_EQ(points.front().x, 0.1f);
    EXPECT_FLOAT_EQ(points.front().y, 0.05f);
    EXPECT_EQ(points.back(), (Vector3{4, 2, 0}));
    for (const auto& p : points) EXPECT_EQ(p.z, 0.f);
}

struct TrimCase {
    const char* name;
    Vector3 hero;
    size_t pointsLeft;
    float firstX;
};

class WayLineTrim : public ::testing::TestWithParam<TrimCase> {};

// A straight line of 40 points from x = 0.1 to x = 4, one every 0.1.
std::vector<Vector3> StraightLine() {
    std::vector<Vector3> points;
    Level::AppendWayStretch(points, {0, 0, 0}, {4, 0, 0});
    return points;
}

TEST_P(WayLineTrim, PointsBehindTheHeroDisappear) {
    const TrimCase& c = GetParam();
    auto points = StraightLine();
    GameController::TrimWayLine(points, c.hero);
    ASSERT_EQ(points.size(), c.pointsLeft) << c.name;
    if (!points.empty()) {
        EXPECT_NEAR(points.front().x, c.firstX, 1e-4) << c.name;
    }
}

// With the hero at 2.05, the point at 2.3 is 0.25 away and 2.4 is 0.35 away, so 2.3 to 4.0 remain,
// 18 points. If the line's very last point is within reach, nothing is kept, not even that point.
INSTANTIATE_TEST_SUITE_P(
    HeroPositions, WayLineTrim,
    ::testing::Values(TrimCase{"FarAwayKeepsAll", {-5, 3, 0}, 40, 0.1f},
                      // The scan runs from the end: the last point within 0.3 becomes first.
                      TrimCase{"HalfWayKeepsFromTheLastNearPoint", {2.05f, 0, 0}, 18, 2.3f},
                      TrimCase{"HeightCountsDepthDoesNot", {2.0f, 0.25f, 9}, 20, 2.1f},
                      TrimCase{"AtTheEndEmptiesTheLine", {3.9f, 0, 0}, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

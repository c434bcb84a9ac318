/*
 * Checks ear clipping against geometry computed independently here. Each outline goes through
 * EarClip, and the resulting index triples are looked up in the outline again to test their count,
 * total area and position. Degenerate and self-crossing outlines are checked apart, by count
 * alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Triangulator.h"

using namespace platform;

namespace {

// Half the cross product of two edges, made positive so that winding does not matter: (0,0),
// (2,0), (2,2) gives 4 / 2 = 2.
float Area(Vector2 a, Vector2 b, Vector2 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

// Even-odd rule: each edge crossed by a ray going right from p flips the answer. The y comparison
// comes first and rules out horizontal edges, which would divide by zero.
bool Inside(const std::vector<Vector2>& polygon, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2 &a = polygon[i], &b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

struct Case {
    std::string name;
    std::vector<Vector2> outline;
};

}  // namespace

// Every outline must be covered exactly: n - 2 triangles, their areas adding up to the
// outline's, each lying inside it (a wrong ear of a concave outline pokes out).
TEST(Triangulator, EarClippingCoversConvexAndConcaveOutlinesExactly) {
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}},
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"arrow", {{0, 0}, {2, 1}, {4, 0}, {2, 4}}},
        {"comb",
         {{0, 0},
          {5, 0},
          {5, 3},
          {4, 3},
          {4, 1},
          {3, 1},
          {3, 3},
          {2, 3},
          {2, 1},
          {1, 1},
          {1, 3},
          {0, 3}}},
        {"clockwise star",
         {{0, 3},
          {1, 1},
          {3, 1},
          {1.5f, 0},
          {2, -2},
          {0, -0.8f},
          {-2, -2},
          {-1.5f, 0},
          {-3, 1},
          {-1, 1}}},
        {"flat corner", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Triangulator::Triangle> triangles = Triangulator::EarClip(c.outline);
        // The six-point L shape must give four triangles.
        ASSERT_EQ(triangles.size(), c.outline.size() - 2);
        float covered = 0;
        for (const auto& t : triangles) {
            Vector2 a = c.outline[t[0]], b = c.outline[t[1]], d = c.outline[t[2]];
            covered += Area(a, b, d);
            // The centroid lies strictly within a triangle that has area, clear of its edges,
            // where the even-odd test is ambiguous.
            Vector2 centre{(a.x + b.x + d.x) / 3, (a.y + b.y + d.y) / 3};
            EXPECT_TRUE(Inside(c.outline, centre)) << "a triangle pokes out";
        }
        // SignedArea2 is twice the area, with a sign that follows the winding: the 2 x 2 square
        // gives 8 or -8, hence 4.
        EXPECT_NEAR(covered, std::fabs(Triangulator::SignedArea2(c.outline)) / 2, 1e-4);
    }
}

TEST(Triangulator, TooFewPointsGiveNothingAndCrossedOutlinesStillGiveTriangles) {
    EXPECT_TRUE(Triangulator::EarClip({}).empty());
    EXPECT_TRUE(Triangulator::EarClip({{0, 0}, {1, 1}}).empty());
    // A bow tie crosses itself; it must come out as triangles, not hang or vanish.
    std::vector<Triangulator::Triangle> bowTie =
        Triangulator::EarClip({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    // The two lobes wind opposite ways and their signed areas cancel to 0, so only the n - 2 count
    // is checked.
    EXPECT_EQ(bowTie.size(), 2u);
}

/*
 * Checks a curve through control points, first by sampling it directly and then by letting a tween
 * move an object along it. The curve tests cover passing through the points, length, even speed
 * and paths with too few distinct points. The tween tests run a headless app frame by frame, at 60
 * frames to the second, and record positions through the update callback. Both groups use the same
 * closest-distance helper to tell whether a control point was reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

// The points turn in both directions and vary in z, so a curve that ignored depth would miss them.
const std::vector<Vector3> kZigzag{{0, 0, 0}, {1, 2, 0.5f}, {3, 2, -0.5f}, {4, -1, 0}, {6, 0, 1}};

// Measures to the nearest sample, not to the curve between samples, so tolerances must allow for
// sample spacing. With no samples it returns the largest float, which fails the callers' upper
// bounds.
float ClosestApproach(const std::vector<Vector3>& samples, const Vector3& point) {
    float best = std::numeric_limits<float>::max();
    for (const Vector3& s : samples) best = std::min(best, Vector3::Distance(s, point));
    return best;
}

TEST(CatmullRomPath, PassesThroughEveryControlPointInThreeDimensions) {
    CatmullRomPath path(kZigzag, 10);
    std::vector<Vector3> samples;
    for (int i = 0; i <= 20000; ++i) samples.push_back(path.PointAt(i / 20000.f));
    for (const Vector3& p : kZigzag) EXPECT_LT(ClosestApproach(samples, p), 2e-3f);
    EXPECT_EQ(path.PointAt(0), kZigzag.front());
    EXPECT_EQ(path.PointAt(1), kZigzag.back());
}

// The offset (4, 3) gives length 5. A fraction is a share of the distance: 0.25 must give (2,
// 1.75).
TEST(CatmullRomPath, TwoPointsMakeAStraightLineWalkedAtSteadySpeed) {
    CatmullRomPath path({{1, 1, 0}, {5, 4, 0}}, 10);
    EXPECT_NEAR(path.Length(), 5, 1e-4f);
    for (float f : {0.1f, 0.25f, 0.5f, 0.8f}) {
        Vector3 p = path.PointAt(f);
        EXPECT_NEAR(p.x, 1 + 4 * f, 1e-4f);
        EXPECT_NEAR(p.y, 1 + 3 * f, 1e-4f);
    }
}

// A curve through the points cannot be shorter than the straight pieces joining them; the upper
// bound of 1.3 times catches loops and wide overshoot.
TEST(CatmullRomPath, LengthIsAtLeastTheStraightDistancesBetweenPoints) {
    CatmullRomPath path(kZigzag, 10);
    float chords = 0;
    for (size_t i = 1; i < kZigzag.size(); ++i)
        chords += Vector3::Distance(kZigzag[i - 1], kZigzag[i]);
    EXPECT_GE(path.Length(), chords);
    EXPECT_LT(path.Length(), chords * 1.3f);
}

// With zero length there is no distance to divide by, yet a fraction must still give the point
// itself. For a path without points only empty() is asked.
TEST(CatmullRomPath, OneOrRepeatedPointsStayPut) {
    CatmullRomPath single({{2, 3, 0}});
    EXPECT_EQ(single.PointAt(0.5f), Vector3(2, 3, 0));
    EXPECT_EQ(single.Length(), 0);
    CatmullRomPath repeated({{2, 3, 0}, {2, 3, 0}});
    EXPECT_EQ(repeated.PointAt(0.7f), Vector3(2, 3, 0));
    CatmullRomPath none(std::vector<Vector3>{});
    EXPECT_TRUE(none.empty());
}

TEST(PathTween, WalksThroughItsPointsAtSteadySpeedAndEndsOnTheLast) {
    // Unevenly spaced points: a walk at steady spline parameter would change speed six-fold.
    const std::vector<Vector3> points{{0, 0, 0}, {4, 0, 0}, {4.5f, 0.5f, 0}, {5, 0, 1}, {9, 0, 0}};
    HeadlessApp app;
    GameObject& enemy = app.scene().CreateObject("enemy");
    // Seeded with the start so that the first frame's step is measured too.
    std::vector<Vector3> seen{points.front()};
    bool done = false;
    const float duration = 4;
    Tweens::Path(enemy.transform(), points, duration)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { seen.push_back(enemy.transform().position()); })
        .OnComplete([&] { done = true; });
    // 4 seconds are 240 frames: after 239 the tween must still be running, and the next one
    // completes it.
    app.RunFrames(239);
    EXPECT_FALSE(done);
    app.RunFrame();
    ASSERT_TRUE(done);
    EXPECT_EQ(enemy.transform().position(), points.back());

    // Distance covered per frame at constant speed. A control point can fall between two frames,
    // at most half a step from the nearer one, which is the tolerance used below.
    float step = CatmullRomPath(points).Length() / (duration * 60);
    for (const Vector3& p : points) EXPECT_LT(ClosestApproach(seen, p), step / 2 + 1e-3f);
    // Both start at the ideal step, so they can only move outwards; the checks then allow 15
    // percent either way.
    float slowest = step, fastest = step;
    for (size_t i = 1; i < seen.size(); ++i) {
        float d = Vector3::Distance(seen[i - 1], seen[i]);
        slowest = std::min(slowest, d);
        fastest = std::max(fastest, d);
    }
    EXPECT_GT(slowest, step * 0.85f);
    EXPECT_LT(fastest, step * 1.15f);
}

// Halfway through the 60 frames the object is at 3.5 / 2 = 1.75, and it ends exactly on the
// target.
TEST(PathTween, TwoPointPathIsTheStraightLinearWalk) {
    HeadlessApp app;
    GameObject& hero = app.scene().CreateObject("hero");
    hero.transform().SetPosition({0, 0, 0});
    const Vector3 hole{3.5f, 0, 0};
    Tweens::Path(hero.transform(), {hero.transform().position(), hole}, 1).SetEase(Ease::Linear);
    app.RunFrames(30);
    EXPECT_NEAR(hero.transform().position().x, 1.75f, 1e-4f);
    EXPECT_NEAR(hero.transform().position().y, 0, 1e-5f);
    app.RunFrames(30);
    EXPECT_EQ(hero.transform().position(), hole);
}

// Works because the callback runs after the tween has written the frame's position. That includes
// the last frame, where the path ends at z -2 but the object must rest at z 0.
TEST(PathTween, UpdateCallbackCanPinDepth) {
    HeadlessApp app;
    GameObject& hero = app.scene().CreateObject("hero");
    float deepest = 0;
    Transform& t = hero.transform();
    Tweens::Path(t, {{0, 0, 0}, {1, 1, 2}, {2, 0, -2}}, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
        Vector3 p = t.position();
        t.SetPosition({p.x, p.y, 0});
    });
    for (int i = 0; i < 30; ++i) {
        app.RunFrame();
        deepest = std::max(deepest, std::abs(t.position().z));
    }
    EXPECT_EQ(deepest, 0);
    EXPECT_EQ(t.position(), Vector3(2, 0, 0));
}

// Duration 0 and a single point leave nothing to interpolate; completion must still be reported
// within one frame.
TEST(PathTween, SinglePointPathCompletesWithoutMoving) {
    HeadlessApp app;
    GameObject& enemy = app.scene().CreateObject("enemy");
    enemy.transform().SetPosition({1, 1, 0});
    bool done = false;
    Tweens::Path(enemy.transform(), {enemy.transform().position()}, 0).OnComplete([&] {
        done = true;
    });
    app.RunFrame();
    EXPECT_TRUE(done);
    EXPECT_EQ(enemy.transform().position(), Vector3(1, 1, 0));
}

}  // namespace

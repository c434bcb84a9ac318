/*
 * Casts lines and tests points against circles, boxes and polygons in a headless physics world,
 * checking which colliders answer, where a line enters and in what order hits come back. The Board
 * fixture owns the app, places one collider per object, and turns hits into object names so that a
 * list can be compared with its order. SingleCast reuses that fixture for a table of one-shape
 * casts with known entry points. The Board tests then put several objects together to cover
 * ordering, layers, disabled or destroyed colliders, overlaps and parent transforms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace {

using namespace platform;

// GoogleTest builds a new fixture for each test, so colliders placed by one test are not there in
// the next and the exact hit counts hold.
class Board : public ::testing::Test {
  protected:
    HeadlessApp app;
    // Members initialise in declaration order: app must stay above this reference, which is taken
    // from its engine.
    Physics2D& physics = app.engine().Get<Physics2D>();

    // Creates the object and positions it before adding the collider, and forwards the remaining
    // arguments to the collider's constructor. The returned reference is the component; callers
    // reach its object through gameObject().
    template <class T, class... Args>
    T& Place(const char* name, Vector3 position, Args&&... args) {
        auto& object = app.scene().CreateObject(name);
        object.transform().SetPosition(position);
        return object.AddComponent<T>(std::forward<Args>(args)...);
    }
    // Keeps the order and any repeats of the hits, so comparing against a list checks sorting and
    // count as well as membership.
    std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> names;
        for (auto& h : hits) names.push_back(h.collider->gameObject().name());
        return names;
    }
};

// One shape, one cast: does it hit, and where does the line enter?
struct CastCase {
    const char* name;
    // Picks the collider type; the sizes are fixed in the test body, so each row varies only the
    // transform and the line.
    enum Shape { Circle, Box, Polygon } shape;
    Vector3 position;
    // Degrees about the z axis, applied as a local Euler angle.
    float angle;
    Vector3 scale;
    Vector2 a, b;
    bool hits;
    // World position of the entry. Rows that expect a miss leave it empty, since the test returns
    // before reading it.
    Vector2 point;
};

// Adds the parameter to Board through a second base, so Board itself stays a plain fixture that
// TEST_F can use.
class SingleCast : public Board, public ::testing::WithParamInterface<CastCase> {};

// Builds the row's shape, casts from a to b, and compares the one hit with the expected entry
// point.
TEST_P(SingleCast, FindsWhereTheLineEntersTheShape) {
    const CastCase& c = GetParam();
    auto& object = app.scene().CreateObject(c.name);
    object.transform().SetPosition(c.position);
    object.transform().SetLocalEulerAngles({0, 0, c.angle});
    object.transform().SetLocalScale(c.scale);
    switch (c.shape) {
        case CastCase::Circle:
            object.AddComponent<CircleCollider2D>(0.5f);
            break;
        case CastCase::Box:
            // Full width and height, not half sizes: centred at x 3, the unrotated box spans x 2
            // to 4 and y -0.5 to 0.5.
            object.AddComponent<BoxCollider2D>(Vector2{2, 1});
            break;
        case CastCase::Polygon:  // an L: the notch at the upper right is empty
            object.AddComponent<PolygonCollider2D>(
                std::vector<Vector2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
            break;
    }
    auto hits = physics.LinecastAll(c.a, c.b);
    // Must be an assertion that stops the test, because hits[0] is read below.
    ASSERT_EQ(hits.size(), c.hits ? 1u : 0u);
    if (!c.hits) return;
    EXPECT_NEAR(hits[0].point.x, c.point.x, 1e-4f);
    EXPECT_NEAR(hits[0].point.y, c.point.y, 1e-4f);
    // The distance is in world units from the start of the line, unlike fraction, which is a share
    // of its length.
    Vector2 travelled = hits[0].point - c.a;
    EXPECT_NEAR(hits[0].distance, travelled.Magnitude(), 1e-4f);
}

const Vector3 kOne{1, 1, 1};

// Some rows sit on a boundary. A circle at y 0.5 with radius 0.5 touches the line at one point and
// counts as hit; at y 0.6 it misses. Scale (0.5, 2) takes the larger axis, so the radius becomes 1
// and entry is at 3 - 1 = 2. A start inside the circle reports the start itself. The box turned 45
// degrees is entered where its half height 0.5 meets the line, at 0.5 * sqrt(2) = 0.70711 from the
// centre. The notch rows show that a polygon's concave part is empty.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SingleCast,
    ::testing::Values(
        CastCase{"CircleStraightOn",
                 CastCase::Circle,
                 {3, 0, 0},
                 0,
                 kOne,
                 {0, 0},
                 {6, 0},
                 true,
                 {2.5f, 0}},
        CastCase{
            "CircleGrazed", CastCase::Circle, {3, 0.5f, 0}, 0, kOne, {0, 0}, {6, 0}, true, {3, 0}},
        CastCase{
            "CircleMissed", CastCase::Circle, {3, 0.6f, 0}, 0, kOne, {0, 0}, {6, 0}, false, {}},
        CastCase{
            "CircleOutOfReach", CastCase::Circle, {3, 0, 0}, 0, kOne, {0, 0}, {2, 0}, false, {}},
        CastCase{"CircleScaledByTheLargerAxis",
                 CastCase::Circle,
                 {3, 0, 0},
                 0,
                 {0.5f, 2, 1},
                 {0, 0},
                 {6, 0},
                 true,
                 {2, 0}},
        CastCase{"StartInsideCircle",
                 CastCase::Circle,
                 {0, 0, 0},
                 0,
                 kOne,
                 {0.1f, 0},
                 {6, 0},
                 true,
                 {0.1f, 0}},
        CastCase{"BoxFromTheLeft", CastCase::Box, {3, 0, 0}, 0, kOne, {0, 0}, {6, 0}, true, {2, 0}},
        CastCase{
            "BoxFromAbove", CastCase::Box, {3, 0, 0}, 0, kOne, {3, 5}, {3, -5}, true, {3, 0.5f}},
        CastCase{"BoxTurnedUpright",
                 CastCase::Box,
                 {3, 0, 0},
                 90,
                 kOne,
                 {0, 0},
                 {6, 0},
                 true,
                 {2.5f, 0}},
        CastCase{"BoxTurnedUprightReachesHigher",
                 CastCase::Box,
                 {3, 0, 0},
                 90,
                 kOne,
                 {0, 0.8f},
                 {6, 0.8f},
                 true,
                 {2.5f, 0.8f}},
        CastCase{"BoxTurnedUprightTooHigh",
                 CastCase::Box,
                 {3, 0, 0},
                 90,
                 kOne,
                 {0, 1.2f},
                 {6, 1.2f},
                 false,
                 {}},
        CastCase{"BoxScaled", CastCase::Box, {3, 0, 0}, 0, {2, 1, 1}, {0, 0}, {6, 0}, true, {1, 0}},
        CastCase{"BoxDiagonal",
                 CastCase::Box,
                 {0, 0, 0},
                 45,
                 kOne,
                 {-3, 0},
                 {0, 0},
                 true,
                 {-0.70711f, 0}},
        CastCase{"PolygonBottomArm",
                 CastCase::Polygon,
                 {0, 0, 0},
                 0,
                 kOne,
                 {3, 0.5f},
                 {-1, 0.5f},
                 true,
                 {2, 0.5f}},
        CastCase{"PolygonThroughTheNotch",
                 CastCase::Polygon,
                 {0, 0, 0},
                 0,
                 kOne,
                 {3, 1.5f},
                 {-1, 1.5f},
                 true,
                 {1, 1.5f}},
        CastCase{"PolygonNotchOnly",
                 CastCase::Polygon,
                 {0, 0, 0},
                 0,
                 kOne,
                 {1.9f, 1.9f},
                 {1.2f, 1.2f},
                 false,
                 {}},
        CastCase{"PolygonMoved",
                 CastCase::Polygon,
                 {10, 10, 0},
                 0,
                 kOne,
                 {10.5f, 15},
                 {10.5f, 0},
                 true,
                 {10.5f, 12}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Created far, near, middle, but entered at x 5.5, 1.5 and 3.5, so creation order cannot pass for
// sorted order. The fourth circle reaches down to y 2.5 and stays clear of the line.
TEST_F(Board, HitsComeNearestFirstWhateverTheirCreationOrder) {
    Place<CircleCollider2D>("far", {6, 0, 0}, 0.5f);
    Place<BoxCollider2D>("near", {2, 0, 0}, Vector2{1, 1});
    Place<CircleCollider2D>("middle", {4, 0, 0}, 0.5f);
    Place<CircleCollider2D>("off the line", {4, 3, 0}, 0.5f);
    EXPECT_EQ(Names(physics.LinecastAll(Vector2{0, 0}, Vector2{10, 0})),
              (std::vector<std::string>{"near", "middle", "far"}));
    // Swapping the ends reverses the order, because nearness is measured from the first point and
    // not along x.
    EXPECT_EQ(Names(physics.LinecastAll(Vector2{10, 0}, Vector2{0, 0})),
              (std::vector<std::string>{"far", "middle", "near"}));
    RaycastHit2D first = physics.Linecast(Vector2{0, 0}, Vector2{10, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider->gameObject().name(), "near");
    // The near box starts at 2 - 0.5 = 1.5 on a line of length 10, hence 0.15.
    EXPECT_FLOAT_EQ(first.fraction, 0.15f);
    // The highest collider ends at y 3.5, so a line at y 5 meets nothing and the result converts
    // to false.
    EXPECT_FALSE(physics.Linecast(Vector2{0, 5}, Vector2{10, 5}));
}

// The circle lies at z 5 while the line runs from z -10 to 0, yet it is hit at x 3 - 0.5 = 2.5: z
// takes no part in the cast.
TEST_F(Board, CastIgnoresDepth) {
    Place<CircleCollider2D>("trap", {3, 0, 5}, 0.5f);
    auto hits = physics.LinecastAll(Vector3{0, 0, -10}, Vector3{6, 0, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-5f);
}

// The mask holds one bit per layer. The hole keeps its default layer, so bit 8 selects the hero
// alone and the inverted mask selects the hole alone.
TEST_F(Board, LayerMaskPicksTheLayersAsked) {
    auto& hero = Place<CircleCollider2D>("hero", {2, 0, 0}, 0.5f);
    hero.gameObject().SetLayer(8);
    hero.gameObject().SetTag("Player");
    Place<CircleCollider2D>("hole", {4, 0, 0}, 0.5f);
    auto onlyPlayer = physics.LinecastAll(Vector2{0, 0}, Vector2{6, 0}, Physics2D::LayerBit(8));
    ASSERT_EQ(onlyPlayer.size(), 1u);
    EXPECT_TRUE(onlyPlayer[0].collider->CompareTag("Player"));
    EXPECT_EQ(Names(physics.LinecastAll(Vector2{0, 0}, Vector2{6, 0}, ~Physics2D::LayerBit(8))),
              (std::vector<std::string>{"hole"}));
    // An explicit mask of 0 selects no layer, whereas leaving the mask out, as below, finds both
    // objects.
    EXPECT_TRUE(physics.LinecastAll(Vector2{0, 0}, Vector2{6, 0}, 0).empty());
    EXPECT_EQ(physics.LinecastAll(Vector2{0, 0}, Vector2{6, 0}).size(), 2u);
}

// Covers three ways for a collider to drop out of queries, two of which can be undone.
TEST_F(Board, SwitchedOffInactiveAndDestroyedCollidersAreNotFound) {
    auto& trap = Place<BoxCollider2D>("trap", {2, 0, 0}, Vector2{1, 1});
    auto& hidden = Place<BoxCollider2D>("hidden", {3, 0, 0}, Vector2{1, 1});
    auto& gone = Place<BoxCollider2D>("gone", {4, 0, 0}, Vector2{1, 1});
    Place<BoxCollider2D>("kept", {5, 0, 0}, Vector2{1, 1});
    trap.enabled = false;
    hidden.gameObject().SetActive(false);
    // Destruction finishes in a later frame, but the cast just below must already skip the object.
    app.scene().Destroy(gone.gameObject());
    EXPECT_EQ(Names(physics.LinecastAll(Vector2{0, 0}, Vector2{10, 0})),
              (std::vector<std::string>{"kept"}));
    app.RunFrame();  // the destroyed one leaves the world
    // Four were placed and one destroyed. The disabled and the inactive collider still count: they
    // stay registered and are merely passed over by queries.
    EXPECT_EQ(physics.colliderCount(), 3u);
    // Switching them back on is enough for the next cast to find them, with no frame run in
    // between.
    trap.enabled = true;
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(Names(physics.LinecastAll(Vector2{0, 0}, Vector2{10, 0})),
              (std::vector<std::string>{"trap", "hidden", "kept"}));
}

// The component is added while its object is inactive, so it has to become findable on activation
// rather than on being added.
TEST_F(Board, ColliderOnAnObjectCreatedInactiveJoinsWhenShown) {
    auto& object = app.scene().CreateObject("late");
    object.SetActive(false);
    object.AddComponent<CircleCollider2D>(1.f);
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    object.SetActive(true);
    EXPECT_NE(physics.OverlapPoint({0, 0}), nullptr);
}

// A line of zero length acts as a point query. The point (0.4, 0.2) is about 0.45 from the hole's
// centre, within radius 1, and inside the box, which spans x 0 to 1. Both distances are 0, and the
// expected list has the tied hits in creation order.
TEST_F(Board, CastWithEqualEndsFindsEveryColliderAtThePoint) {
    Place<CircleCollider2D>("hole", {0, 0, 0}, 1.f);
    Place<BoxCollider2D>("decoration", {0.5f, 0, 0}, Vector2{1, 1});
    Place<CircleCollider2D>("other hole", {5, 0, 0}, 1.f);
    auto hits = physics.LinecastAll(Vector2{0.4f, 0.2f}, Vector2{0.4f, 0.2f});
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"hole", "decoration"}));
    for (auto& h : hits) {
        EXPECT_EQ(h.point, (Vector2{0.4f, 0.2f}));
        EXPECT_EQ(h.distance, 0);
    }
    EXPECT_TRUE(physics.LinecastAll(Vector2{3, 3}, Vector2{3, 3}).empty());
    EXPECT_EQ(physics.OverlapPointAll({0.4f, 0.2f}).size(), 2u);
    ASSERT_NE(physics.OverlapPoint({5, 0.9f}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({5, 0.9f})->gameObject().name(), "other hole");
}

// Carries no data; its type alone tells the hole's object from the decoration's.
struct HoleMark : Component {};

// The decoration is created first and covers (0.2, 0.1) too, so the lookup has to go past a
// collider whose object lacks the component.
TEST_F(Board, TapFindsTheHoleUnderADecorationThatOverlapsIt) {
    Place<BoxCollider2D>("decoration", {0.3f, 0, 0}, Vector2{1, 1});
    auto& hole = Place<CircleCollider2D>("hole", {0, 0, 0}, 0.6f);
    auto& mark = hole.gameObject().AddComponent<HoleMark>();
    EXPECT_EQ(physics.FirstComponentAt<HoleMark>({0.2f, 0.1f}), &mark);
    // This point is 0.85 from the hole's centre, beyond its radius of 0.6, but within the box,
    // which reaches x 0.8 and y 0.5.
    EXPECT_EQ(physics.FirstComponentAt<HoleMark>({0.75f, 0.4f}), nullptr);  // decoration only
    EXPECT_EQ(physics.FirstComponentAt<HoleMark>({3, 3}), nullptr);         // background
}

// The parent's position and scale apply to the child's position, the collider's size and the
// collider's offset alike.
TEST_F(Board, ChildColliderFollowsItsParentsTransform) {
    auto& board = app.scene().CreateObject("board");
    board.transform().SetPosition({10, 0, 0});
    board.transform().SetLocalScale({2, 2, 1});
    auto& hole = app.scene().CreateObject("hole", &board.transform());
    hole.transform().SetLocalPosition({1, 0, 0});
    // The second vector is the collider's offset from its object, in local units.
    hole.AddComponent<BoxCollider2D>(Vector2{1, 1}, Vector2{0.5f, 0});
    // world box: centre x 10 + 2 * (1 + 0.5) = 13, half width 1
    EXPECT_NE(physics.OverlapPoint({12.1f, 0.9f}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({11.9f, 0}), nullptr);
    RaycastHit2D hit = physics.Linecast(Vector2{0, 0}, Vector2{20, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, 12, 1e-4f);
}

// Two points enclose no area and a radius of 0 leaves no disc. The cast crosses the segment at
// (0.5, 0.5) and still reports nothing, as does the point query there.
TEST_F(Board, DegenerateShapesCoverNothing) {
    Place<PolygonCollider2D>("line", {0, 0, 0}, std::vector<Vector2>{{0, 0}, {1, 1}});
    Place<CircleCollider2D>("dot", {3, 0, 0}, 0.f).gameObject();
    EXPECT_TRUE(physics.LinecastAll(Vector2{-1, 0.5f}, Vector2{2, 0.5f}).empty());
    EXPECT_EQ(physics.OverlapPoint({0.5f, 0.5f}), nullptr);
}

}  // namespace

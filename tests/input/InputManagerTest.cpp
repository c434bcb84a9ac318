/*
 * Drives the touch component through a headless app and compares the events it raises and the
 * points it keeps with what the finger did. Input calls only queue up what the finger does; the
 * component sees it when the next frame runs, so a test step is an input call followed by a frame.
 * All listeners write into one shared list, which makes the order between different events
 * testable. The later tests put colliders into the scene and ask which object lies under the
 * touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Hole.h"
#include "core/InputManager.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/input/Input.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/render/Camera.h"

namespace {

using platform::Vector2;
using platform::Vector3;

// A level's touch component with every event written down in order, on a 720 x 1280 screen
// whose centre (360, 640) is the world origin, 100 pixels per unit.
class Touch : public ::testing::Test {
  protected:
    // The listeners are in place before the first frame runs, and that frame passes with no finger
    // down, so every test starts from an idle component and an empty list.
    Touch() {
        platform::Camera::CreateMain(app.scene()).transform().SetPosition({0, 0, -10});
        manager = &app.scene().CreateObject("input").AddComponent<InputManager>();
        Record(manager->OnMouseDown, "down");
        Record(manager->OnMouseEnter, "held");
        Record(manager->OnMouseUp, "up");
        Record(manager->OnSwipeLeft, "left");
        Record(manager->OnSwipeRight, "right");
        Record(manager->OnSwipeUp, "swipe up");
        Record(manager->OnSwipeDown, "swipe down");
        app.RunFrame();
    }

    // The name is captured by value because the parameter is gone when the event fires. The
    // listener also keeps a pointer to the fixture, which must therefore stay where it is.
    void Record(platform::UIEvent<>& event, std::string name) {
        event.AddListener([this, name] { events.push_back(name); });
    }
    // Leaves out the press, hold and release entries and keeps the swipes in the order they were
    // raised.
    std::vector<std::string> Swipes() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e != "down" && e != "held" && e != "up") out.push_back(e);
        return out;
    }

    // Must stay above the input reference, whose initialiser reads it: members are built in the
    // order of their declaration.
    platform::HeadlessApp app;
    platform::Input& input = app.engine().Get<platform::Input>();
    InputManager* manager = nullptr;
    std::vector<std::string> events;
};

// The frame of the press raises no "held" and the frame of the release raises "up" alone. Idle
// frames afterwards add nothing.
TEST_F(Touch, PressHoldAndReleaseRaiseTheirEventsOnePerFrame) {
    input.Press({100, 200});
    app.RunFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));
    app.RunFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "held", "held"}));
    input.Release();
    app.RunFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "held", "held", "up"}));
    app.RunFrames(3);
    EXPECT_EQ(events.size(), 4u);
}

// No "up" follows, not even in later frames, so a listener cannot count on one "up" for every
// "down".
TEST_F(Touch, TapWithinOneFrameRaisesOnlyThePress) {
    input.Press({100, 200});
    input.Release();
    app.RunFrames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));
}

// The move is in pixels from the press, with y growing upwards.
struct SwipeCase {
    const char* name;
    Vector2 move;
    std::vector<std::string> swipes;
};

class Swipe : public Touch, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipe, FastMoveOnTheSecondFrameRaisesItsDirection) {
    const SwipeCase& c = GetParam();
    input.Press({300, 300});
    app.RunFrame();
    input.Move(Vector2{300, 300} + c.move);
    app.RunFrame();
    EXPECT_EQ(Swipes(), c.swipes) << c.name;
}

// The limit lies between 10 pixels, which raise nothing, and 11, which do. Each axis is judged by
// itself, so a diagonal flick raises two events, the horizontal one first.
INSTANTIATE_TEST_SUITE_P(
    Directions, Swipe,
    ::testing::Values(SwipeCase{"Right", {11, 0}, {"right"}}, SwipeCase{"Left", {-11, 0}, {"left"}},
                      SwipeCase{"Up", {0, 11}, {"swipe up"}},
                      SwipeCase{"Down", {0, -11}, {"swipe down"}},
                      SwipeCase{"DiagonalHorizontalFirst", {12, -12}, {"right", "swipe down"}},
                      SwipeCase{"TenPixelsIsNotEnough", {10, -10}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Touch, SameMoveLaterThanTheTimeThresholdRaisesNothing) {
    input.Press({300, 300});
    app.RunFrame();
    app.RunSeconds(0.4);
    input.Move({311, 300});
    app.RunFrame();
    EXPECT_TRUE(Swipes().empty());
    // The start point has left 300 and moved on to the finger, although no swipe was raised.
    EXPECT_EQ(manager->fingerDown, (Vector3{311, 300, 0}));
}

TEST_F(Touch, SlowDragNeverSwipesHoweverFarItGoes) {
    input.Press({100, 300});
    app.RunFrame();
    // After three steps the finger is already 15 pixels from the press on each axis, more than a
    // flick needs, so the distance from the press alone must not decide. After 15 steps it has
    // gone 75 pixels, from (100, 300) to (175, 375).
    for (int i = 1; i <= 15; ++i) {
        input.Move({100.f + 5 * i, 300.f + 5 * i});
        app.RunFrame();
    }
    EXPECT_TRUE(Swipes().empty());
    EXPECT_EQ(manager->fingerUp, (Vector2{175, 375}));
}

// The swipe window is wall-clock time: a game running four times faster has spent 0.8 s of
// game time by then, and the flick still counts.
TEST_F(Touch, SwipeWindowCountsWallClockNotGameTime) {
    app.time().SetTimeScale(4);
    input.Press({300, 300});
    app.RunFrame();
    // With the frame of the move this makes 12 frames, 0.2 s of real time. Counted as game time it
    // would be 0.8 s, twice the wait that raises nothing in the test above.
    app.RunFrames(11);
    input.Move({300, 320});
    app.RunFrame();
    EXPECT_EQ(Swipes(), (std::vector<std::string>{"swipe up"}));
}

TEST_F(Touch, WorldPointsFollowTheMainCamera) {
    // 100 pixels right of the centre is x = 1. The move then goes 200 pixels below the centre, y =
    // -2; the runtime point follows it and the initial one stays at the press.
    input.Press({460, 640});
    app.RunFrame();
    EXPECT_NEAR(manager->initialWorldFingerDown.x, 1, 1e-5);
    EXPECT_NEAR(manager->initialWorldFingerDown.y, 0, 1e-5);
    input.Move({360, 440});
    app.RunFrame();
    EXPECT_NEAR(manager->runtimeWorldFingerDown.x, 0, 1e-5);
    EXPECT_NEAR(manager->runtimeWorldFingerDown.y, -2, 1e-5);
    EXPECT_NEAR(manager->initialWorldFingerDown.x, 1, 1e-5);
}

// A hole at (1, 0) with a decoration lying over it (created first, so the point query meets
// it first), and one more hole at (0, -2).
class TouchObject : public Touch {
  protected:
    TouchObject() {
        // The box spans x from 0 to 2 and y from -1 to 1, so it covers the first hole completely
        // and leaves the lower one free.
        auto& decoration = app.scene().CreateObject("grass");
        decoration.transform().SetPosition({1, 0, 0});
        decoration.AddComponent<platform::BoxCollider2D>(Vector2{2, 2});
        hole = &AddHole("hole", {1, 0, 0});
        lower = &AddHole("lower", {0, -2, 0});
        app.RunFrame();
    }
    // The collider sits on the same object as the Hole, which is how a point query leads to it.
    Hole& AddHole(const char* name, Vector3 at) {
        auto& object = app.scene().CreateObject(name);
        object.transform().SetPosition(at);
        object.AddComponent<platform::CircleCollider2D>(0.5f);
        return object.AddComponent<Hole>();
    }
    Hole* hole = nullptr;
    Hole* lower = nullptr;
};

TEST_F(TouchObject, PressOnEmptyBackgroundFindsNothing) {
    input.Press({60, 1200});
    app.RunFrame();
    EXPECT_EQ(manager->GetTouchObject<Hole>(false), nullptr);
}

TEST_F(TouchObject, DecorationOverAHoleDoesNotHideIt) {
    input.Press({460, 640});
    app.RunFrame();
    EXPECT_EQ(manager->GetTouchObject<Hole>(false), hole);
    // The same point yields the decoration when its type is asked for, so the search passes over
    // objects that lack the wanted component.
    EXPECT_NE(manager->GetTouchObject<platform::BoxCollider2D>(false), nullptr);
}

TEST_F(TouchObject, RuntimeAsksWhereTheTouchIsNowAndAWorldPointAsksThere) {
    input.Press({460, 640});
    app.RunFrame();
    input.Move({360, 440});
    app.RunFrame();
    EXPECT_EQ(manager->GetTouchObject<Hole>(false), hole);
    EXPECT_EQ(manager->GetTouchObject<Hole>(true), lower);
    // The point's depth of 5 does not matter: in the plane it is about 0.22 from the lower hole's
    // centre, inside the radius of 0.5. A point over nothing gives null and does not fall back to
    // the touch.
    EXPECT_EQ(manager->GetTouchObject<Hole>(Vector3{0.2f, -2.1f, 5}), lower);
    EXPECT_EQ(manager->GetTouchObject<Hole>(Vector3{3, 3, 0}), nullptr);
}

}  // namespace

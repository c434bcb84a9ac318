/*
 * Checks how pointer events become per-frame input state. Press, Move and Release are called
 * between frames and take effect when the next frame runs, so each test queues events, runs a
 * frame and reads the result. The mouse calls and the touch list are two views of the same
 * fingers, with the oldest finger acting as the mouse.
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/input/Input.h"

namespace {

using platform::Input;
using platform::TouchPhase;
using platform::Vector2;

// The fields are in the order Read() fills them; the defaulted comparison lets one EXPECT_EQ check
// all three.
struct PointerState {
    bool down, held, up;
    bool operator==(const PointerState&) const = default;
};

PointerState Read(const Input& input) {
    return {input.GetMouseButtonDown(), input.GetMouseButton(), input.GetMouseButtonUp()};
}

class InputFrames : public ::testing::Test {
  protected:
    platform::HeadlessApp app;
    // Bound from app, so app must stay declared first.
    Input& input = app.engine().Get<Input>();
};

TEST_F(InputFrames, PressTakesEffectAtTheNextFrameAndIsHeldUntilReleased) {
    input.Press({100, 200});
    EXPECT_EQ(Read(input), (PointerState{false, false, false}));
    app.RunFrame();
    EXPECT_EQ(Read(input), (PointerState{true, true, false}));
    EXPECT_FLOAT_EQ(input.mousePosition().x, 100);
    EXPECT_FLOAT_EQ(input.mousePosition().y, 200);
    app.RunFrame();
    EXPECT_EQ(Read(input), (PointerState{false, true, false}));
    input.Move({111, 200});
    app.RunFrame();
    EXPECT_EQ(Read(input), (PointerState{false, true, false}));
    EXPECT_FLOAT_EQ(input.mousePosition().x, 111);
    input.Release();
    app.RunFrame();
    EXPECT_EQ(Read(input), (PointerState{false, false, true}));
    app.RunFrame();
    EXPECT_EQ(Read(input), (PointerState{false, false, false}));
    EXPECT_FLOAT_EQ(input.mousePosition().x, 111);  // the last place it was seen
}

// Both events fall in one frame, so down and up are reported together while held is already false.
// The touch still exists for that frame, as Began.
TEST_F(InputFrames, TapShorterThanAFrameReadsDownAndUpOnceAndNeverHeld) {
    input.Press({50, 60});
    input.Release();
    app.RunFrame();
    EXPECT_EQ(Read(input), (PointerState{true, false, true}));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    app.RunFrame();
    EXPECT_EQ(Read(input), (PointerState{false, false, false}));
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputFrames, ComponentsReadTheFrameStateDuringUpdate) {
    struct Watcher : platform::Component {
        int downs = 0;
        void Update() override {
            if (platform::Engine::Current().Get<Input>().GetMouseButtonDown()) ++downs;
        }
    };
    auto& watcher = app.scene().CreateObject("watcher").AddComponent<Watcher>();
    input.Press({1, 1});
    // The finger stays down for all three frames, yet down is true in just the first.
    app.RunFrames(3);
    EXPECT_EQ(watcher.downs, 1);
}

TEST_F(InputFrames, TouchReportsItsMoveSinceThePreviousFrame) {
    input.Press({10, 10});
    app.RunFrame();
    input.Move({21, 14});
    app.RunFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The difference between the two places: 21 - 10 and 14 - 10.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{11, 4}));
    app.RunFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputFrames, WithMultiTouchOffASecondFingerIsIgnoredUntilItLifts) {
    input.SetMultiTouchEnabled(false);
    input.Press({10, 10}, 0);
    app.RunFrame();
    input.Press({500, 500}, 1);
    input.Move({600, 600}, 1);
    app.RunFrame();
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_FLOAT_EQ(input.mousePosition().x, 10);
    input.Release(0);
    app.RunFrame();
    EXPECT_EQ(Read(input), (PointerState{false, false, true}));
    // The ignored finger is still down: it does not become a touch when the first lifts.
    app.RunFrame();
    EXPECT_EQ(input.touchCount(), 0);
    input.Release(1);
    // Lifting the ignored finger frees its id, so a press in the same frame starts a new touch,
    // and no up is reported for the old one.
    input.Press({300, 300}, 1);
    app.RunFrame();
    EXPECT_EQ(Read(input), (PointerState{true, true, false}));
}

TEST_F(InputFrames, WithMultiTouchOnEveryFingerIsATouchAndTheOldestIsThePointer) {
    input.Press({10, 10}, 0);
    app.RunFrame();
    input.Press({500, 500}, 1);
    app.RunFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    // The second finger raises no new mouse down, because the first is still the pointer.
    EXPECT_EQ(Read(input), (PointerState{false, true, false}));
    EXPECT_FLOAT_EQ(input.mousePosition().x, 10);
}

}  // namespace

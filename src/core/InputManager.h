#pragma once

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Vector3.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIEvent.h"

// The level's touch component: turns the one tracked touch (or the left mouse button) into
// press, hold, release and swipe events, and tells which board object lies under the touch.
// It reads the pointer directly and does not care whether a widget covers the press: the
// screens shield the board with their own pictures.
//
// Every frame, in this order: a press that began this frame raises OnMouseDown (even if it
// also ended this frame, its end is not reported); a held touch raises OnMouseEnter and runs
// the swipe test; a touch that ended raises OnMouseUp. Swipes are timed on the wall clock,
// not on game time, so a slowed or paused game still reads a flick as a flick.
class InputManager : public platform::Component {
  public:
    using Clock = platform::Time::Clock;

    // Movement in screen pixels between two frames, on one axis, above which a swipe counts.
    float swipeThreshold = 10;
    // Seconds after the press during which swipes are reported.
    float timeThreshold = 0.3f;

    platform::UIEvent<> OnSwipeLeft;
    platform::UIEvent<> OnSwipeRight;
    platform::UIEvent<> OnSwipeUp;
    platform::UIEvent<> OnSwipeDown;
    platform::UIEvent<> OnMouseDown;
    platform::UIEvent<> OnMouseEnter;  // every held frame after the first
    platform::UIEvent<> OnMouseUp;

    platform::Vector3 fingerDown{};  // screen position this frame
    Clock::time_point fingerDownTime{};
    platform::Vector2 fingerUp{};  // the swipe test's reference: last frame's position
    Clock::time_point fingerUpTime{};
    platform::Vector3 initialWorldFingerDown{};  // where the touch began (world)
    platform::Vector3 runtimeWorldFingerDown{};  // where the held touch is now (world)

    // The component T under the touch: where it began, or (runtime) where it is now.
    template <class T>
    T* GetTouchObject(bool runtime) const {
        return GetTouchObject<T>(runtime ? runtimeWorldFingerDown : initialWorldFingerDown);
    }
    // The component T of the first collider at a world point that carries one; colliders of
    // decorations lying over a hole are passed by.
    template <class T>
    T* GetTouchObject(platform::Vector3 worldPos) const {
        const auto& physics = platform::Engine::Current().Get<platform::Physics2D>();
        return physics.FirstComponentAt<T>(platform::Vector2{worldPos.x, worldPos.y});
    }

  protected:
    void Update() override;

  private:
    bool pressOnWidget_ = false;

    static bool OnScreenWidget(platform::Vector3 screen);
    void Press(platform::Vector3 screen);
    void Hold(platform::Vector3 screen);
    void TestSwipe();
    // The screen point on the board seen by the main camera; the screen point itself when
    // the scene has no camera (a test or tool without one).
    static platform::Vector3 ToWorld(platform::Vector3 screen);
};

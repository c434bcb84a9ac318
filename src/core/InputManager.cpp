/*
 * Turns the pointer's state into the board's press, hold, release and swipe events, one step per
 * frame. A press first settles whether a screen widget owns the touch, and that answer silences
 * the touch until release. Positions are stored before an event is raised, so listeners can
 * already look up the object under the finger.
 */
#include "core/InputManager.h"

#include <chrono>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIInput.h"

using platform::Vector3;

void InputManager::Update() {
    auto& engine = platform::Engine::Current();
    const auto& input = engine.Get<platform::Input>();
    const Vector3 screen = input.mousePosition();
    if (input.GetMouseButtonDown(0)) {
        pressOnWidget_ = OnScreenWidget(screen);
        if (!pressOnWidget_) Press(screen);
    } else if (input.GetMouseButton(0)) {
        if (!pressOnWidget_) Hold(screen);
    } else if (input.GetMouseButtonUp(0)) {
        if (!pressOnWidget_) OnMouseUp.Invoke();
        pressOnWidget_ = false;
    }
}

void InputManager::Press(Vector3 screen) {
    initialWorldFingerDown = ToWorld({screen.x, screen.y, 0});
    fingerDown = screen;
    fingerUp = {screen.x, screen.y};
    fingerDownTime = platform::Engine::Current().time().Now();
    OnMouseDown.Invoke();
}

void InputManager::Hold(Vector3 screen) {
    runtimeWorldFingerDown = ToWorld({screen.x, screen.y, 0});
    fingerDown = screen;
    fingerUpTime = platform::Engine::Current().time().Now();
    OnMouseEnter.Invoke();
    TestSwipe();
}

void InputManager::TestSwipe() {
    // Past the time limit nothing more is reported for this touch; the next Press sets a new start
    // time and reference position.
    const std::chrono::duration<double> held = fingerUpTime - fingerDownTime;
    if (held.count() > timeThreshold) return;
    const float dx = fingerDown.x - fingerUp.x;
    if (std::fabs(dx) > swipeThreshold) {
        if (dx > 0)
            OnSwipeRight.Invoke();
        else
            OnSwipeLeft.Invoke();
    }
    // The axes are tested separately, so a diagonal flick can raise two events. With a threshold
    // of 10, moving from (100, 100) to (112, 85) raises right, then down.
    const float dy = fingerDown.y - fingerUp.y;
    if (std::fabs(dy) > swipeThreshold) {
        if (dy > 0)
            OnSwipeUp.Invoke();
        else
            OnSwipeDown.Invoke();
    }
    // Moving the reference each frame measures speed, not total travel: 8 pixels per frame never
    // reaches a threshold of 10.
    fingerUp = {fingerDown.x, fingerDown.y};
}

bool InputManager::OnScreenWidget(Vector3 screen) {
    // A press on a button, a bar or a popup belongs to the screens, not to the board beneath
    // them, until that finger lifts. Pictures on the board itself (world canvases) do not
    // count: taps go through them to the holes.
    const auto* widgets = platform::Engine::Current().Find<platform::UIInput>();
    const platform::GameObject* hit = widgets ? widgets->Raycast({screen.x, screen.y}) : nullptr;
    const platform::Canvas* canvas = hit ? platform::Canvas::Of(*hit) : nullptr;
    return canvas && !canvas->isWorldSpace();
}

Vector3 InputManager::ToWorld(Vector3 screen) {
    const platform::Camera* camera = platform::Camera::main();
    return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

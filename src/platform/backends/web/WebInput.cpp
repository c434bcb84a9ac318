/*
 * Turns the browser's touch and mouse events into Press, Move and Release calls on the engine's
 * Input. The static callbacks get the object back from their user pointer and pass the event to
 * Touch or Mouse, which place it with ToScreen. That pointer stays registered until the destructor
 * takes the listeners off, so the object must keep its address.
 */
#include "platform/backends/web/WebInput.h"

#include <emscripten/html5.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace platform {

WebInput::WebInput(Engine& engine, std::string canvas)
    : engine_(engine), canvas_(std::move(canvas)) {
    Listen(true);
}

WebInput::~WebInput() {
    Listen(false);
}

// Registering null callbacks on the same targets is what ends the listening.
void WebInput::Listen(bool on) {
    const char* target = canvas_.c_str();
    void* self = on ? this : nullptr;
    auto touch = on ? OnTouch : nullptr;
    auto mouse = on ? OnMouse : nullptr;
    emscripten_set_touchstart_callback(target, self, true, touch);
    emscripten_set_touchmove_callback(target, self, true, touch);
    emscripten_set_touchend_callback(target, self, true, touch);
    emscripten_set_touchcancel_callback(target, self, true, touch);
    emscripten_set_mousedown_callback(target, self, true, mouse);
    emscripten_set_mousemove_callback(target, self, true, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, mouse);
}

int WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    static_cast<WebInput*>(self)->Touch(type, *event);
    return EM_TRUE;  // ours: no scroll, no zoom, no mouse copies
}

int WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    static_cast<WebInput*>(self)->Mouse(type, *event);
    return type != EMSCRIPTEN_EVENT_MOUSEUP;  // a release elsewhere on the page stays theirs
}

Vector2 WebInput::ToScreen(double cssX, double cssY) const {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
    Vector2 screen = engine_.Get<Screen>().size();
    // The floor of 1 avoids a division by zero while the canvas has no size on the page.
    auto sx = static_cast<float>(screen.x / std::max(cssWidth, 1.0));
    auto sy = static_cast<float>(screen.y / std::max(cssHeight, 1.0));
    // CSS y grows downward, screen y upward: with a 400 by 300 canvas and an 800 by 600 screen,
    // (100, 50) becomes (200, 500).
    return {static_cast<float>(cssX) * sx, screen.y - static_cast<float>(cssY) * sy};
}

int WebInput::FingerIdFor(int browserId) {
    auto it = fingers_.find(browserId);
    if (it != fingers_.end()) return it->second;
    // Numbers start at 1 and are not reused: after finger 1 lifts, the next touch is 2 even if the
    // browser repeats its identifier.
    return fingers_[browserId] = nextFinger_++;
}

void WebInput::Touch(int type, const EmscriptenTouchEvent& event) {
    Input& input = engine_.Get<Input>();
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event.touches[i];
        // The event also lists fingers that did not cause it.
        if (!touch.isChanged) continue;
        int id = FingerIdFor(static_cast<int>(touch.identifier));
        Vector2 at =
            ToScreen(static_cast<double>(touch.targetX), static_cast<double>(touch.targetY));
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) input.Press(at, id);
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) input.Move(at, id);
        if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            // Release takes no position, so the last one is sent as a move first.
            input.Move(at, id);
            input.Release(id);
            fingers_.erase(static_cast<int>(touch.identifier));
        }
    }
}

void WebInput::Mouse(int type, const EmscriptenMouseEvent& event) {
    Input& input = engine_.Get<Input>();
    // Only the left button presses; moves count only while it is held, so hovering sends nothing.
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event.button == 0) {
        mouseDown_ = true;
        input.Press(
            ToScreen(static_cast<double>(event.targetX), static_cast<double>(event.targetY)));
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && mouseDown_) {
        input.Move(
            ToScreen(static_cast<double>(event.targetX), static_cast<double>(event.targetY)));
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && event.button == 0 && mouseDown_) {
        mouseDown_ = false;
        input.Release();
    }
}

}  // namespace platform

#pragma once

#include <map>
#include <string>

#include "platform/Vector3.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;

namespace platform {

class Engine;

// The canvas's touches and mouse, fed to the engine's Input in screen pixels from the lower
// left. Touch events are taken whole (the browser neither scrolls, zooms, selects text nor
// makes mouse events of them); the mouse plays as finger 0 and a press released outside the
// canvas still ends.
class WebInput {
  public:
    WebInput(Engine& engine, std::string canvas);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

  private:
    // Starts (or ends) listening to the canvas's touches and mouse and the window's mouseup.
    void Listen(bool on);
    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    void Touch(int type, const EmscriptenTouchEvent& event);
    void Mouse(int type, const EmscriptenMouseEvent& event);
    // A point in the canvas's CSS pixels (from its top left) in screen pixels.
    Vector2 ToScreen(double cssX, double cssY) const;
    int FingerIdFor(int browserId);

    Engine& engine_;
    std::string canvas_;
    std::map<int, int> fingers_;
    int nextFinger_ = 1;
    bool mouseDown_ = false;
};

}  // namespace platform

#pragma once

#include <vector>

namespace platform {
class Canvas;
}  // namespace platform

// Actors lower on the screen draw over those higher up: each actor canvas gets the sorting
// order round(3800 - its screen y). The hero and the enemies refresh it every 0.5 s.
class DepthOrder {
  public:
    static constexpr float kTop = 3800;
    static constexpr double kRefreshSeconds = 0.5;

    // The sorting order for a screen height in pixels (halves go to the even neighbour).
    static int ForScreenY(float screenY);
    // Sets every canvas's sorting order from its position as the main camera sees it; with
    // `flattenZ` the canvas's depth is ignored. Does nothing without a main camera.
    static void Sort(const std::vector<platform::Canvas*>& canvases, bool flattenZ);
};

#pragma once

#include "platform/scene/Component.h"

namespace platform {

// The root of a group of widgets that draw together. Screen canvases lie over the whole
// screen in canvas units (see CanvasScaler); world canvases sit in the world like any object,
// as the power labels above the actors do. Canvases draw in increasing sorting order; within
// one canvas, widgets draw in hierarchy order. A screen canvas's local space is the screen in
// canvas units with its origin at the screen's centre (see CanvasScaler).
class Canvas : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    Canvas() = default;
    explicit Canvas(RenderMode mode, int sortingOrder = 0)
        : renderMode_(mode), sortingOrder_(sortingOrder) {}

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    bool isWorldSpace() const { return renderMode_ == RenderMode::WorldSpace; }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The nearest canvas at or above `object`, or null: the canvas a widget draws on.
    static Canvas* Of(const GameObject& object);

  private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
};

}  // namespace platform

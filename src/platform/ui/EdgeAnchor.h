#pragma once

#include "platform/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

class CanvasScaler;
class Screen;

// Holds a widget to an edge of its screen canvas, whatever the screen's shape: a top bar
// stays at the top of a tall phone, a dim panel covers a wide tablet. The widget's parent is
// taken to be centred on the canvas (full-screen panels are). Needs a RectTransform.
//
// Top and Bottom keep the widget's centre `inset` canvas units from that edge. Fill spans the
// canvas's whole width and its height less the insets at top and bottom.
class EdgeAnchor : public Component {
  public:
    enum class Edge { Top, Bottom, Fill };

    // Top, Bottom: `inset` from that edge. Fill: `inset` off the top, `bottom` off the bottom.
    explicit EdgeAnchor(Edge edge, float inset = 0, float bottom = 0)
        : edge_(edge), inset_(inset), bottom_(bottom) {}

    // Places the widget for the current screen at once.
    void Apply();

  protected:
    void Awake() override { Apply(); }
    // A panel shown again after the screen changed shape is placed before it is drawn.
    void OnEnable() override { Apply(); }
    void Update() override;

  private:
    Edge edge_;
    float inset_ = 0;
    float bottom_ = 0;
    Screen* screen_ = nullptr;
    const CanvasScaler* scaler_ = nullptr;
    Vector2 appliedScreen_{};
    float appliedMatch_ = 0;
};

}  // namespace platform

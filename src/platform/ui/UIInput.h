#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Service.h"
#include "platform/Vector3.h"

namespace platform {

class Button;
class Canvas;
class Component;
class GameObject;
class RecyclingListView;

// Routes the pointer to the widgets: the topmost picture under a press takes it (so a dim
// panel or the screen fade shields what lies below), and the press belongs to the nearest
// button and list view above that picture. A button clicks when the press ends over it; a
// press that moves more than dragThreshold pixels drags the list instead, and then clicks
// nothing. Board taps are not affected: the game's touch component reads Input directly.
//
// Screen canvases: a screen canvas's local space is the screen in canvas units (see
// CanvasScaler) with its origin at the screen's centre. World canvases are seen through the
// main camera.
class UIInput : public Service {
  public:
    float dragThreshold = 10;  // pixels

    void OnFrame(FramePhase phase, Engine& engine) override;

    // Pictures and buttons join when they wake and leave when destroyed.
    void Register(Component& target);
    void Unregister(Component& target);

    // The topmost press target under a screen point (an active picture with raycastTarget,
    // or a button's own rectangle), or null.
    GameObject* Raycast(Vector2 screen) const;

  private:
    struct Rank {
        int overlay = 0;
        int sortingOrder = 0;
        std::vector<int> path;
        bool operator<(const Rank& o) const;
    };
    bool Hit(const Component& target, Vector2 screen) const;
    std::optional<Rank> RankOf(const Component& target) const;
    std::optional<Vector3> CanvasPoint(const Canvas& canvas, Vector2 screen) const;
    void Press(Vector2 screen);
    void Hold(Vector2 screen);
    void Lift(Vector2 screen);
    // The wheel scrolls the list under the pointer.
    void Wheel(Vector2 screen, float notches);

    std::vector<Component*> targets_;  // creation order
    Button* pressedButton_ = nullptr;
    uint64_t pressedButtonObject_ = 0;
    RecyclingListView* pressedList_ = nullptr;
    uint64_t pressedListObject_ = 0;
    Vector2 pressStart_{};
    Vector2 lastPosition_{};
    bool dragging_ = false;
};

}  // namespace platform

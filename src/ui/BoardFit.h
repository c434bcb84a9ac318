#pragma once

#include "platform/Vector3.h"
#include "platform/scene/Component.h"

class Level;
namespace platform {
class Camera;
class CanvasScaler;
class Screen;
}  // namespace platform

// Keeps the live board inside the free area between the in-game top bar and the bottom edge
// of the screen, for every portrait shape from 3:4 to 9:21. A board that already fits the
// reference view stays where its author put it; otherwise the main camera moves as little
// as it can, and only if moving is not enough does it widen its view.
//
// The board's extent is taken from its holes, with room around them for the figures standing
// on them and their power labels.
class BoardFit : public platform::Component {
  public:
    struct Bounds {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
    };
    struct View {
        platform::Vector2 centre{};
        float orthographicSize = 6.4f;
    };

    // Room kept around the holes, in world units. A hole's sand disk is 1.62 wide: the side
    // room keeps the whole disk on screen with a little meadow beside it.
    static constexpr float kSideRoom = 1.1f;
    static constexpr float kRoomAbove = 1.5f;  // a group of figures and its power label
    static constexpr float kRoomBelow = 0.9f;  // a hint or tutorial hand under a hole

    platform::Camera* camera = nullptr;
    platform::CanvasScaler* scaler = nullptr;  // of the canvas that holds the top bar
    float topReserved = 150;                   // canvas units the top bar takes

    static Bounds BoundsOf(const Level& level);
    // The camera view that shows `bounds` under a bar of `barFraction` of the screen's height
    // on a screen of `aspect` (width / height).
    static View Fit(const Bounds& bounds, float aspect, float barFraction);

    // Fits the camera to the live level now (or back to the reference view with no level).
    void Apply();
    // Fits again only if the level or the screen's size changed since the last fit.
    void Refit();

  protected:
    void Update() override;

  private:
    platform::Screen* screen_ = nullptr;
    const Level* fittedLevel_ = nullptr;
    platform::Vector2 fittedScreen_{};
};

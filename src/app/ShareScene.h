#pragma once

namespace platform {
class Button;
class Camera;
class Scene;
}  // namespace platform
class GameController;
class ImageCapturing;
class RateController;
class RatePopup;
class WinPopup;

// The share and rate pieces of the game scene: the screenshot component on the capture
// camera, the win popup's share button, the rate controller and its prompt. The prompt has a
// canvas of its own drawn above the popups and the dim panel it lays behind itself.
class ShareScene {
  public:
    struct Parts {
        ImageCapturing* imageCapturing = nullptr;
        RateController* rateController = nullptr;
        RatePopup* ratePopup = nullptr;
        platform::Button* shareButton = nullptr;      // "btnShare", in the win popup
        platform::Button* rateButton = nullptr;       // "btnRate", in the prompt
        platform::Button* rateCloseButton = nullptr;  // "btnRateClose", in the prompt
    };

    // `captureCamera` is the camera that sees the level's screenshot copy, `playCamera` the
    // one the player plays through (the picture takes its framing). The share button
    // joins the win popup's buttons with the caller's "Display" tween.
    static Parts Build(platform::Scene& scene, GameController& controller, WinPopup& winPopup,
                       platform::Camera* captureCamera, platform::Camera* playCamera);
};

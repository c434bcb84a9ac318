#pragma once

#include <functional>
#include <vector>

class CrossAdsEvent;
namespace platform {
class CanvasGroup;
class Component;
class GameObject;
class Transform;
}  // namespace platform

// What the win and lose popups do alike to their body: the buttons' prepared "Display"
// tweens, the solved level flying in centred on its hero, and the reset when they close.
class PopupView {
  public:
    static constexpr float kBringInTime = 0.5f;
    static constexpr float kCrossAdsDelay = 0.1f;

    static void RestartDisplayTweens(const std::vector<platform::Transform*>& buttons);
    // Moves the level view so that the hero of the live level lands on `board`, and scales it
    // to 1, both over 0.5 s; `arrived` runs when the scale is done.
    static void BringInLevel(platform::GameObject* levelPlay, platform::Transform* board,
                             std::function<void()> arrived);
    // Body transparent, buttons at scale 0, level view back at its rest.
    static void ResetBody(platform::CanvasGroup* container,
                          const std::vector<platform::Transform*>& buttons,
                          platform::GameObject* levelPlay);
    // Moves the promotion into the popup 0.1 s after it opens (not if it closed by then).
    static void ShowCrossAdsSoon(platform::Component& popup, CrossAdsEvent* crossAds);
};

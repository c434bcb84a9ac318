#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "ui/LevelStrip.h"

class CrossAdsEvent;
namespace platform {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace platform

// The popup shown 0.75 s after a loss: a lose line, the failed level flying in centred on its
// hero, and two ways on: replay, or skip the level for a rewarded video. The skip and replay
// buttons rest at scale 0 and grow in 0.5 s and 0.6 s after each opening.
class LosePopup : public platform::Component, public LevelStrip {
  public:
    static constexpr float kSkipButtonDelay = 0.5f;
    static constexpr float kReplaceButtonDelay = 0.1f;  // after the skip button
    static constexpr float kButtonGrowTime = 0.25f;

    platform::CanvasGroup* container = nullptr;
    platform::GameObject* levelPlay = nullptr;
    platform::Transform* boardShowLevel = nullptr;
    std::vector<platform::Transform*> listButton;  // each with a prepared "Display" tween
    platform::GameObject* skipButton = nullptr;
    platform::GameObject* replaceButton = nullptr;
    CrossAdsEvent* crossAds = nullptr;  // cross-promotion anchor (the promotion service's)

    void OnOpen();
    void OnClose();
    // The strip for the lost level: ticks before it, locks after it, or the whole group done
    // when the player is already past it. Icons come from the win popup's list.
    void SetIcon();

    // Replays the lost level at once, no fade.
    void OnReplaceButtonClick();
    // Asks for the skip video and closes at once; the reward skips to the next level.
    void OnClickSkipLevel();
};

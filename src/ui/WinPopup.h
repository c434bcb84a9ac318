#pragma once

#include <random>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"
#include "ui/LevelStrip.h"

class CrossAdsEvent;
namespace platform {
class CanvasGroup;
class GameObject;
class ParticleSystem;
class Text;
class Transform;
}  // namespace platform

// The popup shown 0.75 s after a win: the solved level flies in centred on its hero, the
// celebration effects start when it has arrived, and a first win of the furthest level raises
// the player's IQ score. Its buttons go on to the next level (the level select after the last
// one), replay, back to the menu, or to the level select.
class WinPopup : public platform::Component, public LevelStrip {
  public:
    static constexpr float kMaxIQ = 160;
    static constexpr float kSliderDelay = 1;
    static constexpr float kSliderMoveTime = 1.5f;
    static constexpr float kShareDelay = 0.05f;  // the capture canvas shows first

    platform::CanvasGroup* container = nullptr;     // faded in on open, reset on close
    platform::GameObject* levelPlay = nullptr;      // holds the solved level's screenshot copy
    platform::Transform* boardShowLevel = nullptr;  // where the hero is to appear
    platform::Text* tittleText = nullptr;
    std::vector<platform::Transform*> listButton;  // each with a prepared "Display" tween
    std::vector<platform::ParticleSystem*> fxWin;
    platform::Text* iqText = nullptr;
    // The strip's fields come from LevelStrip; the marker of the won level's slot:
    platform::Transform* highlightIcon = nullptr;
    // One icon per level, index 0 for level 1; filled up to whole groups on first use.
    std::vector<platform::Sprite> listIconLevel;
    platform::Sprite iconUpdate;  // a level that does not exist yet
    bool isAddIconUpdate = false;
    CrossAdsEvent* crossAds = nullptr;  // cross-promotion anchor (the promotion service's)

    // upperIQ: the won level was the furthest one reached.
    void OnOpen(bool upperIQ);
    void OnClose();
    // Adds 0.30 to 0.70 to the stored IQ (at most 160) and counts the label up to it.
    void SetIQ();
    // Pads listIconLevel with iconUpdate up to a whole number of groups, once.
    void AddIconUpdateForList();
    // The strip for the won level: its group, ticks up to it, the next slot open, the rest
    // locked; the bar moves on to it after 1 s when it was the furthest level.
    void SetIcon();

    void OnClickNextLevel();
    void OnClickButtonReplace();
    void OnClickBackToHome();
    // Shows the capture canvas and, 0.05 s later, shares a picture of the solved level.
    void OnClickButtonShare();

    // Fixes the IQ draws (tests, the simulator).
    void SetRandomSeed(unsigned seed) { random_.seed(seed); }

  private:
    // The level just won: progress has already moved past it, except after the last level.
    static int WonLevel();
    void ShowFx(bool on);
    void ShowHighlight(bool on);

    platform::Tween sliderTween_;

    std::mt19937 random_{std::random_device{}()};
};

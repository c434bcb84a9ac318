#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"
#include "platform/ui/Sprite.h"

class CrossAdsEvent;
class GamePlay;
class HintPopup;
class ListLevel;
class LoadingAdsPopup;
class LosePopup;
class WinPopup;
namespace platform {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace platform

// The game's one screen controller, reached through `instance`: the main menu, the screen
// fade used for every change of screen, the dim panel laid behind popups, and the references
// through which the rest of the game reaches the screens.
//
// Lifecycle: Awake registers the first controller as `instance`. Start (after the game
// controller has read the current level in its Awake) writes the furthest-level text, sets
// the sound and music buttons, starts the menu music, and then goes straight into play on the
// very first start of the app, opens the level select when the current level is the last one,
// or stays on the menu.
class UIController : public platform::Component {
  public:
    static UIController* instance;

    static constexpr float kFadeScreenTime = 0.45f;
    static constexpr float kPanelAlpha = 190.f / 255.f;
    static constexpr float kPanelFadeTime = 0.2f;
    static constexpr float kSettingAnimTime = 0.5f;
    static constexpr float kCrossAdsDelay = 0.5f;  // from start-up to the menu's promotion

    ListLevel* listLevel = nullptr;
    WinPopup* winPopup = nullptr;
    LosePopup* losePopup = nullptr;
    platform::Image* hintObj = nullptr;
    platform::Image* hintAdsIcon = nullptr;            // the video mark on the hint button
    platform::GameObject* captureCanvasObj = nullptr;  // shown while a screenshot is taken
    platform::Image* panelPopup = nullptr;             // dim panel behind popups
    platform::GameObject* menuObj = nullptr;
    platform::Image* fadeScreen = nullptr;  // full-screen cover for changes of screen
    // The cross-promotion anchor of the menu (its view comes with the promotion service).
    CrossAdsEvent* crossAds = nullptr;
    LoadingAdsPopup* popupLoadingAds = nullptr;
    GamePlay* gamePlay = nullptr;
    // Hints and plain-words notices over the dimmed screen.
    HintPopup* hintPopup = nullptr;
    // Each carries two prepared scale tweens, "In" (close) and "Out" (open).
    std::vector<platform::Transform*> listSettingButton;
    platform::Image* soundImage = nullptr;
    platform::Sprite soundEnableSprite;
    platform::Sprite soundDisableSprite;
    // The music switch beside the sound switch: music off, effects still on. The sound switch
    // keeps silencing everything.
    platform::Image* musicImage = nullptr;
    platform::Sprite musicEnableSprite;
    platform::Sprite musicDisableSprite;
    platform::Text* levelText = nullptr;  // the furthest-level text of the menu
    bool animLogoComplete = false;
    bool settingGroupShowing = false;
    bool isPlaySettingAnim = false;

    // "Level <color=#f1e870>04</color>/65" for a furthest level of 5: the last level passed,
    // two digits, or 65 once the last level is reached.
    static std::string FurthestLevelText(int biggestPlayLevel);

    void BackToMain();
    void HideMainMenu();
    void OnPlayButtonClick();
    // The menu's level-select button: the level select at the furthest unlocked level's row.
    void OnClickSelectLevel();

    // Covers the screen (0.45 s, InBack), runs `callback` in the frame it is covered and
    // uncovers it at once (0.45 s, OutBack): 0.9 s in all.
    void StartFadeScreen(Callback<> callback);
    void EndFadeScreen();

    void FadeInPanel();
    void FadeInPanelForLoading();
    void FadeOutPanel();
    // Fades the image from alpha 0 up to `target` over `time`, then runs the callback.
    void FadeIn(float target, platform::Image* image, float time, Callback<> callback);
    // Fades the image from its alpha towards 0 over `time`, then runs the callback (which
    // hides it: the last step need not reach 0 exactly).
    void FadeOut(platform::Image* image, float time, std::function<void()> onComplete);

    void OnSettingButtonClick();
    void ZoomOutSetting();
    void ZoomInSetting();
    void ResetZoomSetting();

    void UpdateSoundState();
    void OnSoundButtonClick();
    void UpdateMusicState();
    void OnMusicButtonClick();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void WriteLevelText();
    void PlaySettingTweens(const char* id);
    platform::Sequence IEFadeIn(float target, platform::Image* image, float time,
                                Callback<> callback);
    platform::Sequence IEFadeOut(platform::Image* image, float time,
                                 std::function<void()> onComplete);
};

/*
 * Runs the main menu, the cover used when changing screens and the dim panel behind popups. Start
 * picks the first screen; later the menu buttons lead to play or to the level select by handing
 * StartFadeScreen a callback that swaps the screens while the cover is opaque. The panel takes
 * another path: frame-by-frame sequences that write the image's alpha themselves. The sound and
 * music switches change SoundManager's live flags and save them through SectionSettings, so the
 * two have to stay in step.
 */
#include "ui/UIController.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/TaskUtil.h"
#include "flow/GameController.h"
#include "persist/SectionSettings.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/CrossAdsEvent.h"
#include "ui/GamePlay.h"
#include "ui/ListLevel.h"

UIController* UIController::instance = nullptr;

namespace {
// Frame times summed in single precision fall a hair short of the whole: twelve frames of
// 1/60 s must make the panel's 0.2 s, not thirteen.
constexpr float kFrameTolerance = 1e-5f;
}  // namespace

void UIController::Awake() {
    if (!instance) instance = this;
}

void UIController::OnDestroy() {
    // A second controller being destroyed must not clear the pointer to the registered one.
    if (instance == this) instance = nullptr;
}

void UIController::Start() {
    WriteLevelText();
    UpdateSoundState();
    UpdateMusicState();
    if (SoundManager::instance)
        SoundManager::instance->PlayBackgroundSound(SoundManager::instance->listMusicMainMenu);
    if (SectionSettings::FirstOpen()) {
        // The very first start skips the menu: the player is playing level 1 at once.
        SectionSettings::SetFirstOpen(false);
        HideMainMenu();
        if (gamePlay) gamePlay->OnOpen();
        if (GameController::instance)
            GameController::instance->LoadLevel(GameController::instance->currentLevelID);
    } else if (GameController::instance &&
               GameController::instance->currentLevelID == SectionSettings::TotalLevel) {
        // A player at the last level chooses where to go from the whole list.
        if (listLevel) listLevel->OnOpen(true, false);
        HideMainMenu();
    }
    // The promotion waits until the first screen has settled, whichever it is.
    TaskUtil::Delay(
        *this,
        [this] {
            // The pointer is read when the delay ends, so an anchor set or cleared in the meantime
            // is respected.
            if (crossAds) crossAds->ShowCrossAds();
        },
        kCrossAdsDelay);
}

// The furthest level is open but not yet passed, so the text shows one less, except at the last
// level. With a total of 65, an argument of 5 gives 04, 11 gives 10 and 65 gives 65. The leading
// zero is for 1 to 9, so an argument of 1 gives a plain 0.
std::string UIController::FurthestLevelText(int biggestPlayLevel) {
    const int total = SectionSettings::TotalLevel;
    const int shown = biggestPlayLevel == total ? total : biggestPlayLevel - 1;
    const std::string leading = shown >= 1 && shown <= 9 ? "0" : "";
    return "Level <color=#f1e870>" + leading + std::to_string(shown) + "</color>/" +
           std::to_string(total);
}

void UIController::WriteLevelText() {
    if (levelText) levelText->SetText(FurthestLevelText(SectionSettings::BiggestPlayLevel()));
}

void UIController::BackToMain() {
    if (menuObj) menuObj->SetActive(true);
    // Closes the settings group without animation, so the menu does not come back with it open.
    ResetZoomSetting();
    WriteLevelText();
    if (GameController::instance) GameController::instance->DestroyLevel();
    if (crossAds) crossAds->ShowCrossAds();
}

void UIController::HideMainMenu() {
    if (menuObj) menuObj->SetActive(false);
}

void UIController::OnPlayButtonClick() {
    if (SoundManager::instance)
        SoundManager::instance->PlayAudioClip(SoundManager::instance->playButton);
    // The level is loaded and the menu hidden inside the callback, so the swap happens behind the
    // cover. Without a fadeScreen the same steps run at once.
    StartFadeScreen(Callback<>([this] {
        if (GameController::instance)
            GameController::instance->LoadLevel(SectionSettings::BiggestPlayLevel());
        animLogoComplete = true;
        HideMainMenu();
        if (gamePlay) gamePlay->OnOpen();
    }));
    if (crossAds) crossAds->HideCrossAds();
}

void UIController::OnClickSelectLevel() {
    StartFadeScreen(Callback<>([this] {
        animLogoComplete = true;
        HideMainMenu();
        if (listLevel) listLevel->OnOpen(false, true);
    }));
    if (crossAds) crossAds->HideCrossAds();
}

void UIController::StartFadeScreen(Callback<> callback) {
    // The callback holds the change of screen itself, so it must run even when there is no cover
    // to fade.
    if (!fadeScreen) {
        callback();
        return;
    }
    fadeScreen->gameObject().SetActive(true);
    platform::Tweens::Fade(*fadeScreen, 1, kFadeScreenTime)
        .SetEase(platform::Ease::InBack)
        .OnComplete([this, callback] {
            // Starts the uncovering tween; the callback then runs in the same call, so the new
            // screen is set up while the cover is still opaque.
            EndFadeScreen();
            callback();
        });
}

void UIController::EndFadeScreen() {
    if (!fadeScreen) return;
    // The local copy lets the completion hide the very image that was faded without reaching
    // through this controller.
    platform::Image* screen = fadeScreen;
    platform::Tweens::Fade(*screen, 0, kFadeScreenTime)
        .SetEase(platform::Ease::OutBack)
        .OnComplete([screen] { screen->gameObject().SetActive(false); });
}

void UIController::FadeInPanel() {
    if (!panelPopup) return;
    // FadeOutPanel leaves the object inactive, so it is activated again before its alpha is
    // raised.
    panelPopup->gameObject().SetActive(true);
    FadeIn(kPanelAlpha, panelPopup, kPanelFadeTime, {});
}

void UIController::FadeInPanelForLoading() {
    if (!panelPopup) return;
    panelPopup->gameObject().SetActive(true);
    // Lighter and quicker than the popup panel: alpha of about 0.59 instead of 0.75, in 0.1 s
    // instead of 0.2 s.
    FadeIn(150.f / 255.f, panelPopup, 0.1f, {});
}

void UIController::FadeOutPanel() {
    if (!panelPopup) return;
    platform::Image* panel = panelPopup;
    FadeOut(panel, kPanelFadeTime, [panel] { panel->gameObject().SetActive(false); });
}

void UIController::FadeIn(float target, platform::Image* image, float time, Callback<> callback) {
    if (!image) return;
    StartSequence(IEFadeIn(target, image, time, std::move(callback)));
}

void UIController::FadeOut(platform::Image* image, float time, std::function<void()> onComplete) {
    if (!image) return;
    StartSequence(IEFadeOut(image, time, std::move(onComplete)));
}

// Writes a share of the target per frame, then the exact target. For 0.2 s at 1/60 s per frame,
// twelve steps write 0/12 to 11/12 of it, and the next frame writes the whole. A time of 0 skips
// the loop, and with it the division, and sets the target at once. The image must outlive the
// sequence, which keeps a plain pointer to it.
platform::Sequence UIController::IEFadeIn(float target, platform::Image* image, float time,
                                          Callback<> callback) {
    platform::Color color = image->color();
    float elapsed = 0;
    while (elapsed < time - kFrameTolerance) {
        color.a = target * (elapsed / time);
        image->SetColor(color);
        elapsed += platform::Engine::Current().time().deltaTime();
        co_await platform::NextFrame();
    }
    color.a = target;
    image->SetColor(color);
    // Called without a check: the panel methods pass an empty callback, so a default Callback has
    // to accept being called.
    callback();
}

// The alpha is written before the wait, so the final step is not drawn at 0. Over twelve frames
// the last value written is 1/12 of the starting alpha, which is why FadeOutPanel hides the object
// at the end.
platform::Sequence UIController::IEFadeOut(platform::Image* image, float time,
                                           std::function<void()> onComplete) {
    const float start = image->color().a;
    float progress = 0;
    do {
        // The colour is read again at each step, so a tint changed during the fade is kept; the
        // alpha still follows from the starting value.
        platform::Color color = image->color();
        color.a = start + (0 - start) * std::min(progress, 1.f);
        image->SetColor(color);
        co_await platform::NextFrame();
        // A time of 0 or less ends the fade at its first step instead of dividing by it.
        progress += time > 0 ? platform::Engine::Current().time().deltaTime() / time : 1.f;
    } while (progress < 1 - kFrameTolerance);
    // Calling an empty std::function would throw, hence the check.
    if (onComplete) onComplete();
}

void UIController::OnSettingButtonClick() {
    // Clicks are dropped while the buttons are still moving, so the opposite tween does not start
    // halfway.
    if (isPlaySettingAnim) return;
    if (settingGroupShowing)
        ZoomInSetting();
    else
        ZoomOutSetting();
}

void UIController::ZoomOutSetting() {
    settingGroupShowing = true;
    PlaySettingTweens("Out");
}

void UIController::ZoomInSetting() {
    settingGroupShowing = false;
    PlaySettingTweens("In");
}

void UIController::PlaySettingTweens(const char* id) {
    isPlaySettingAnim = true;
    for (platform::Transform* button : listSettingButton)
        if (button) platform::Tweens::Restart(*button, id);
    TaskUtil::Delay(
        *this, [this] { isPlaySettingAnim = false; }, kSettingAnimTime);
}

// A scale of zero is the closed look of the buttons, matching settingGroupShowing being false.
void UIController::ResetZoomSetting() {
    settingGroupShowing = false;
    isPlaySettingAnim = false;
    for (platform::Transform* button : listSettingButton)
        if (button) button->SetLocalScale({0, 0, 0});
}

namespace {
void ShowSwitch(platform::Image* image, bool on, const platform::Sprite& enabled,
                const platform::Sprite& disabled) {
    if (image) image->SetSprite(on ? enabled : disabled);
}
}  // namespace

// The live flag wins; the saved setting stands in when there is no SoundManager.
void UIController::UpdateSoundState() {
    ShowSwitch(soundImage,
               SoundManager::instance ? SoundManager::instance->soundEnable
                                      : SectionSettings::SoundEnable(),
               soundEnableSprite, soundDisableSprite);
}

void UIController::OnSoundButtonClick() {
    SoundManager* sound = SoundManager::instance;
    if (!sound) return;
    sound->soundEnable = !sound->soundEnable;
    SectionSettings::SetSoundEnable(sound->soundEnable);
    UpdateSoundState();
    // Runs after the flag has changed, so the background sound is updated from the new value.
    sound->UpdateSoundBG();
}

void UIController::UpdateMusicState() {
    ShowSwitch(musicImage,
               SoundManager::instance ? SoundManager::instance->musicEnable
                                      : SectionSettings::MusicEnable(),
               musicEnableSprite, musicDisableSprite);
}

void UIController::OnMusicButtonClick() {
    SoundManager* sound = SoundManager::instance;
    if (!sound) return;
    sound->musicEnable = !sound->musicEnable;
    SectionSettings::SetMusicEnable(sound->musicEnable);
    UpdateMusicState();
    sound->UpdateSoundBG();
}

#pragma once

#include "flow/GameFlowScreens.h"
#include "platform/scene/Component.h"

// Answers the game controller's calls with the real screens and services: the in-game panel
// and the popups of UIController, the service bridge and the video loading popup. It lives
// on the screens' object and plugs itself into the game controller as it starts.
class ScreensAdapter : public platform::Component, public GameFlowScreens {
  public:
    void ShowWinPopup(bool upperIQ) override;
    void ShowLosePopup() override;
    void SendEventCompleteLevel(int levelID) override;
    void SendEventFailLevel(int levelID) override;
    void CloseLoadingAdsIfOpen() override;
    void SetLevelCaption(const std::string& caption) override;
    void HideHintAdsIcon() override;
    void SendEventLoadLevel(int levelID) override;
    void ButtonHintAvailable(int levelID) override;
    void ButtonSkipAvailable(int levelID) override;
    // In the next frame (the caller may still be opening the in-game panel): the level select
    // at that level's row, and a notice in plain words over it.
    void ShowLevelMissing(int levelID) override;
    static std::string LevelMissingText(int levelID);
    void ButtonSkipOffIn(int levelID) override;
    void OpenLoadingAdsForSkip() override;
    void ShowRewardForSkipLevel(Callback<> reward, int levelID) override;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

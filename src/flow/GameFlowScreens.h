#pragma once

#include <string>

#include "core/Callback.h"

// What the game controller asks of the screens and services that frame a level: the
// in-game panel and the popups, the service bridge and the video loading popup. The game
// scene plugs its own in; a test plugs in a recorder.
class GameFlowScreens {
  public:
    virtual ~GameFlowScreens() = default;

    // Closes the in-game panel (which returns the controller to Menu), then opens the win
    // popup; upperIQ tells whether the won level was the furthest one reached.
    virtual void ShowWinPopup(bool upperIQ) = 0;
    // Closes the in-game panel, then opens the lose popup.
    virtual void ShowLosePopup() = 0;
    // Reports to the service bridge.
    virtual void SendEventCompleteLevel(int levelID) = 0;
    virtual void SendEventFailLevel(int levelID) = 0;
    // Closes the video loading popup if it is open.
    virtual void CloseLoadingAdsIfOpen() = 0;

    // --- loading a level ---
    // The in-game panel's level caption ("Level 7").
    virtual void SetLevelCaption(const std::string& caption) = 0;
    // Hides the in-game panel's hint video icon (a player on level 1 for the first time has
    // no use for hints yet).
    virtual void HideHintAdsIcon() = 0;
    // Bridge reports made once a level is loaded, in this order.
    virtual void SendEventLoadLevel(int levelID) = 0;
    virtual void ButtonHintAvailable(int levelID) = 0;
    virtual void ButtonSkipAvailable(int levelID) = 0;
    // Level `levelID` could not be loaded (its file is missing or refused): the player must
    // not be left on an empty board. Screens that cannot help may ignore it.
    virtual void ShowLevelMissing(int levelID) { (void)levelID; }

    // --- skipping a level for a rewarded video ---
    // Reports the press of the in-game skip button to the bridge.
    virtual void ButtonSkipOffIn(int levelID) = 0;
    // Opens the video loading popup for a skip video.
    virtual void OpenLoadingAdsForSkip() = 0;
    // Asks the bridge for a rewarded video; `reward` runs on the main thread once the video
    // has been watched to its reward, and never otherwise.
    virtual void ShowRewardForSkipLevel(Callback<> reward, int levelID) = 0;
};

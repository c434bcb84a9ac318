#pragma once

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
};

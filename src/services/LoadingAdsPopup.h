#pragma once

#include "platform/scene/Component.h"
#include "platform/sequence/Repeater.h"
#include "platform/sequence/Sequence.h"

// The waiting screen laid over the game while a rewarded video is asked for. It opens before
// the video is requested and closes when the reward's action closes it or, at the latest,
// after its third availability check: checks run at once and then every 3 s of game time,
// so an unanswered popup starts closing 6 s after it opened and is gone 0.25 s later.
//
// The checks keep running while the popup is hidden (a reward may close it early), and stop
// at their third run or when the popup is destroyed.
class LoadingAdsPopup : public platform::Component {
  public:
    enum class LoadingVideoType { ButtonHint = 0, ButtonSkip = 1 };

    static constexpr double kCheckInterval = 3.0;
    static constexpr double kCloseDelay = 0.25;

    bool isOpen = false;
    int countCheck = 0;  // checks made since the last opening
    LoadingVideoType currentType = LoadingVideoType::ButtonSkip;

    void OnOpen(LoadingVideoType type);
    // Hides the popup 0.25 s from now if it is open; does nothing otherwise.
    void OnClose();
    void OnNovideoAvailible() { OnClose(); }

    // Starts the repeating availability check (a running one is replaced).
    void CheckVideoAds();
    // One availability check.
    void CheckAvailableVideoAds();

    bool checking() const;

  private:
    platform::Sequence IEClose();
    void Hide();

    platform::Repeater::Handle check_;
};

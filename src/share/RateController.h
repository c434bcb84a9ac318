#pragma once

#include <array>

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"
#include "share/RatePrompt.h"

// Decides when the player is asked to rate the game: on reaching level 6, 16 or 51, once
// each at most, never at or below the level where the prompt last opened, and never again
// once the player has pressed "Rate". The win and lose popups ask 0.25 s after they open;
// what counts is the game controller's current level, which after a win already names the
// next one (winning level 5 reaches 6).
class RateController : public platform::Component {
  public:
    static constexpr std::array<int, 3> kTriggerLevels{6, 16, 51};
    static constexpr float kShowDelay = 0.1f;
    // The win and lose popups ask this long after they open.
    static constexpr float kPopupCheckDelay = 0.25f;

    static RateController* instance;

    RatePrompt* ratePopup = nullptr;  // the prompt (ui/RatePopup); set by the scene

    // Persisted: the player has pressed "Rate" ("HasRateKey", 1/0, default false).
    static bool HasRate();
    static void SetHasRate(bool value);
    // Persisted: the level at which the prompt last opened ("RateLevelKey", default 0).
    static int RateLevel();
    static void SetRateLevel(int value);

    // Opens the prompt (0.1 s from now) when the current level is a trigger level above
    // RateLevel and the player has never rated, and moves RateLevel up to it.
    void CheckRateStatus();
    // Opens the prompt 0.1 s of game time from now.
    void ShowRatePopup();
    // What the win and lose popups do when they open: CheckRateStatus 0.25 s from now, as a
    // delay owned by the rate controller (none in the scene: nothing happens).
    static void CheckRateStatusAfterPopupOpens();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static bool IsTriggerLevel(int level);
    platform::Sequence IEShowRatePopup();
};

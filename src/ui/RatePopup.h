#pragma once

#include "platform/scene/Component.h"
#include "share/RatePrompt.h"

namespace platform {
class Transform;
}

// The prompt that asks the player to rate the game. Its box grows in from nothing over the
// dim panel; "Rate" remembers that the player rated (the prompt never opens again) and opens
// the game's store page; closing it without rating lets the next trigger level ask again.
class RatePopup : public platform::Component, public RatePrompt {
  public:
    static constexpr float kOpenTime = 0.3f;

    platform::Transform* container = nullptr;  // the box; scale 0 while closed

    void Show() { OnOpen(); }
    void OnOpen() override;
    void OnClose();
    void OnRateButtonClick();
};

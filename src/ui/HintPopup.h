#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

// A short text over the dimmed screen: the body grows in (0.3 s, OutBack) and is gone at
// once on closing. The game uses it for hints and for plain-words notices.
class HintPopup : public platform::Component {
  public:
    static constexpr float kGrowTime = 0.3f;
    // How far the body's centre stands from the screen's centre, in canvas units: low on the
    // screen unless what the popup is about is there.
    static constexpr float kBodyAway = 300;

    platform::GameObject* container = nullptr;  // the body, scaled in and out
    platform::Text* hintText = nullptr;
    // Shown only by a hint for a level that can no longer be won; hidden on every opening.
    platform::GameObject* replayButton = nullptr;

    void OnOpen(const std::string& text);
    void OnClose();
    // Moves the body to the half of the screen away from `canvasY` (from the canvas centre,
    // y up), so that the hole a hint points at stays in sight.
    void StandClearOf(float canvasY);
};

#pragma once

#include <functional>

#include "platform/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIEvent.h"

namespace platform {
class Button;
}

// The press feel of every button of the game: a click sound, a quick pulse of the button's
// size (up to 110 % and back, 0.05 s each way), and only then the button's action. Presses
// while the pulse runs are dropped, so a hurried double tap acts once.
//
// AddTo binds a platform button's click to ButtonClick and puts the real action in
// completedAnimCallback.
class BaseButton : public platform::Component {
  public:
    static constexpr float kHalfPulseTime = 0.05f;

    // Gives `button` the press feel: its click starts the pulse, `action` runs when it ends.
    static BaseButton& AddTo(platform::Button& button, std::function<void()> action,
                             bool clickSound = true);

    platform::UIEvent<> completedAnimCallback;  // the button's action, run when the pulse ends
    float percentScale = 110;                   // the size at the top of the pulse, in percent
    bool isAnimRun = false;                     // a pulse is running
    bool isSound = true;                        // play the click sound

    void ButtonClick();

  protected:
    // A screen that goes away mid-pulse leaves the button at rest, ready for its next showing.
    void OnDisable() override;

  private:
    void EndPulse();

    platform::Vector3 restScale_{1, 1, 1};
    platform::Tween pulse_;
};

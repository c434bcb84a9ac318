#pragma once

#include <random>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {
class CanvasGroup;
class GameObject;
class ParticleSystem;
class Text;
class Transform;
}  // namespace platform

// The popup shown 0.75 s after a win: the solved level flies in centred on its hero, the
// celebration effects start when it has arrived, and a first win of the furthest level raises
// the player's IQ score. Its buttons go on to the next level, replay, or back to the menu.
class WinPopup : public platform::Component {
  public:
    static constexpr float kMaxIQ = 160;

    platform::CanvasGroup* container = nullptr;     // faded in on open, reset on close
    platform::GameObject* levelPlay = nullptr;      // holds the solved level's screenshot copy
    platform::Transform* boardShowLevel = nullptr;  // where the hero is to appear
    platform::Text* tittleText = nullptr;
    std::vector<platform::Transform*> listButton;  // each with a prepared "Display" tween
    std::vector<platform::ParticleSystem*> fxWin;
    platform::Text* iqText = nullptr;

    // upperIQ: the won level was the furthest one reached.
    void OnOpen(bool upperIQ);
    void OnClose();
    // Adds 0.30 to 0.70 to the stored IQ (at most 160) and counts the label up to it.
    void SetIQ();

    void OnClickNextLevel();
    void OnClickButtonReplace();
    void OnClickBackToHome();

    // Fixes the IQ draws (tests, the simulator).
    void SetRandomSeed(unsigned seed) { random_.seed(seed); }

  private:
    // The level just won: progress has already moved past it, except after the last level.
    static int WonLevel();
    void ShowFx(bool on);

    std::mt19937 random_{std::random_device{}()};
};

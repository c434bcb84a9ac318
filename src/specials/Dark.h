#pragma once

#include <vector>

#include "platform/Vector3.h"
#include "platform/scene/Component.h"

class EnemyDarkIcon;
class Hole;
namespace platform {
class RectTransform;
}

// The darkness over a dark level: a cover with one round window. Shortly after the level
// opens the window closes in, the icons of the hidden enemies fade in and the level starts
// taking taps; reaching a marked hole fades its icon out; winning opens the window wide.
//
// A dark level starts with its readyPlay false; this is what sets it true, 2.35 s after
// start-up (0.1 s + 1.5 s, a 0.5 s close, 0.25 s more).
//
// Lifecycle: Start joins "OnMoveToHole" and "DoWin" and starts the opening; tear-down leaves
// both with the same handlers. The opening's delays die with this object.
//
// A win while the window is still closing stops the closing, so the two size tweens never
// pull against each other and the board ends up fully open.
class Dark : public platform::Component {
  public:
    platform::RectTransform* circle = nullptr;  // the window in the cover; its size is tweened
    std::vector<EnemyDarkIcon*> enemyIcons;     // in template order (not owned)

    void OnMoveToHole(Hole* hole);
    void DoWin();
    // Closes the window, then shows the icons and lets the level take taps.
    void ShowDark();
    // Opens the window over the whole board.
    void HideDark();

    static constexpr float kFirstDelay = 0.1f;
    static constexpr float kSecondDelay = 1.5f;
    static constexpr float kSizeTime = 0.5f;
    static constexpr float kIconDelay = 0.25f;  // the window closed to the icons appearing
    static constexpr platform::Vector2 kClosedSize{450, 450};
    static constexpr platform::Vector2 kOpenSize{4000, 4000};

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowIconsAndPlay();
};

#pragma once

#include "platform/scene/Component.h"

namespace platform {
class Text;
}

// The in-game panel shown while a level is played: the level's name and the buttons of play.
// Opening it puts the game controller in Play, closing it back in Menu; nothing else does.
class GamePlay : public platform::Component {
  public:
    platform::Text* levelName = nullptr;  // "Level 7", written when a level loads

    void OnOpen();
    // Also silences the walk and the battle crowd of the level being left.
    void OnClose();
    // The in-game level-select button: the level select at the current level's row, the
    // level left behind. Ignored outside play (a popup in front).
    void OnClickSelectLevel();
    // The win popup's level-select button: the same from the popup; the next load destroys
    // the won level.
    void OnClickSelectLevelFromWinPopup();
};

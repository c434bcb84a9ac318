#pragma once

#include "app/GameScene.h"
#include "levels/format/LevelData.h"
#include "platform/scene/Component.h"

// Opens one level file in the window as if the player had picked it on the menu: loaded as
// level `id`, the menu hidden, the in-game panel open. It does so in its first frame, once the
// scene has started (the game's own first start may have gone into level 1 by then), so that
// a level being written can be tried at once (`velmora --level FILE`).
class LevelOpener : public platform::Component {
  public:
    levels::format::LevelData level;
    int id = 1;
    GameScene::Parts game;

  protected:
    void Update() override;

  private:
    bool opened_ = false;
};

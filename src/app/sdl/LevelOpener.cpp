/*
 * Loads the chosen level once, waiting through any frames in which the scene has no controller
 * yet.
 */
#include "app/sdl/LevelOpener.h"

#include "flow/GameController.h"
#include "ui/GamePlay.h"
#include "ui/UIController.h"

void LevelOpener::Update() {
    if (opened_ || !game.controller) return;
    opened_ = true;
    game.controller->LoadLevelData(level, id);
    if (game.ui) game.ui->HideMainMenu();
    if (game.gamePlay) game.gamePlay->OnOpen();
}

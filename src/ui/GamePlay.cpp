#include "ui/GamePlay.h"

#include "audio/SoundManager.h"
#include "flow/GameController.h"
#include "platform/scene/GameObject.h"

void GamePlay::OnOpen() {
    gameObject().SetActive(true);
    if (GameController::instance)
        GameController::instance->currentState = GameController::State::Play;
}

void GamePlay::OnClose() {
    if (GameController::instance)
        GameController::instance->currentState = GameController::State::Menu;
    if (SoundManager::instance) {
        SoundManager::instance->StopCrownBattle();
        SoundManager::instance->StopMoving();
    }
    gameObject().SetActive(false);
}

/*
 * Switches the play panel on and off together with the controller's state, and leads back to the
 * level select from play or from the win popup. Both ways pass the change of panels to a screen
 * fade as a callback, and ask for the level-select music outside that callback.
 */
#include "ui/GamePlay.h"

#include "audio/SoundManager.h"
#include "flow/GameController.h"
#include "platform/scene/GameObject.h"
#include "services/LoadingAdsPopup.h"
#include "ui/ListLevel.h"
#include "ui/UIController.h"
#include "ui/WinPopup.h"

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

namespace {
void PlaySelectLevelMusic() {
    if (SoundManager::instance)
        SoundManager::instance->PlayBackgroundSound(SoundManager::instance->listMusicSelectLevel);
}
}  // namespace

void GamePlay::OnClickSelectLevel() {
    GameController* game = GameController::instance;
    UIController* ui = UIController::instance;
    if (!game || !ui || game->currentState == GameController::State::Menu) return;
    if (ui->popupLoadingAds && ui->popupLoadingAds->isOpen) ui->popupLoadingAds->OnClose();
    // The callback holds plain pointers to this panel and ui, so both must still exist when the
    // fade runs it.
    ui->StartFadeScreen(Callback<>([this, ui] {
        if (ui->listLevel) ui->listLevel->OnOpen(false, false);
        // Closing first puts the controller in Menu and stops the level's sounds before the level
        // itself is destroyed.
        OnClose();
        if (GameController::instance) GameController::instance->DestroyLevel();
    }));
    PlaySelectLevelMusic();
}

// Unlike the in-game button, this one does not look at the controller's state and leaves the level
// in place.
void GamePlay::OnClickSelectLevelFromWinPopup() {
    UIController* ui = UIController::instance;
    if (!ui) return;
    ui->StartFadeScreen(Callback<>([this, ui] {
        if (ui->listLevel) ui->listLevel->OnOpen(false, false);
        if (ui->winPopup) ui->winPopup->OnClose();
        OnClose();
    }));
    PlaySelectLevelMusic();
}

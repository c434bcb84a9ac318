#include "ui/WinPopup.h"

#include <algorithm>

#include "actors/Charactor.h"
#include "audio/SoundManager.h"
#include "board/Level.h"
#include "core/GameController.h"
#include "core/TaskUtil.h"
#include "persist/SectionSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "services/LoadingAdsPopup.h"
#include "ui/GamePlay.h"
#include "ui/PopupView.h"
#include "ui/UIController.h"

void WinPopup::OnOpen(bool upperIQ) {
    gameObject().SetActive(true);
    GameController* game = GameController::instance;
    if (game && !game->playBeforeLastLevel && game->currentLevelID == SectionSettings::TotalLevel)
        SectionSettings::SetIsWinAll(true);
    PopupView::RestartDisplayTweens(listButton);
    if (SoundManager::instance) SoundManager::instance->PlayWin();
    if (container) platform::Tweens::Fade(*container, 1, 1);
    PopupView::BringInLevel(levelPlay, boardShowLevel, [this] { ShowFx(true); });
    if (upperIQ)
        TaskUtil::Delay(
            *this, [this] { SetIQ(); }, 0.25f);
}

void WinPopup::OnClose() {
    ShowFx(false);
    PopupView::ResetBody(container, listButton, levelPlay);
    if (UIController::instance && UIController::instance->captureCanvasObj)
        UIController::instance->captureCanvasObj->SetActive(false);
    gameObject().SetActive(false);
}

void WinPopup::ShowFx(bool on) {
    for (platform::ParticleSystem* fx : fxWin)
        if (fx) fx->gameObject().SetActive(on);
}

void WinPopup::SetIQ() {
    std::uniform_int_distribution<int> hundredths(30, 70);
    const float increment = TaskUtil::Round(hundredths(random_) / 100.f, 2);
    const float old = SectionSettings::IQ();
    const float raised = TaskUtil::Round(std::min(kMaxIQ, old + increment), 2);
    SectionSettings::SetIQ(raised);
    if (!iqText) return;
    iqText->SetText(GameController::FormatCount(TaskUtil::Round(std::min(kMaxIQ, old), 2)));
    if (GameController::instance)
        GameController::instance->UpdateText(old, raised, iqText, 0.5f, {});
}

int WinPopup::WonLevel() {
    const GameController* game = GameController::instance;
    if (!game) return 1;
    if (game->currentLevelID == SectionSettings::TotalLevel && !game->playBeforeLastLevel)
        return SectionSettings::TotalLevel;
    return game->currentLevelID - 1;
}

void WinPopup::OnClickNextLevel() {
    GameController* game = GameController::instance;
    if (!game) return;
    // After the last level there is no next one; the level select takes over there.
    if (game->currentLevelID != SectionSettings::TotalLevel || game->playBeforeLastLevel) {
        game->NextLevel();
        if (UIController::instance && UIController::instance->gamePlay)
            UIController::instance->gamePlay->OnOpen();
    }
    OnClose();
}

void WinPopup::OnClickButtonReplace() {
    GameController* game = GameController::instance;
    if (!game) return;
    game->LoadLevel(WonLevel());
    UIController* ui = UIController::instance;
    if (ui && ui->popupLoadingAds) ui->popupLoadingAds->OnClose();
    if (ui && ui->gamePlay) ui->gamePlay->OnOpen();
    OnClose();
}

void WinPopup::OnClickBackToHome() {
    UIController* ui = UIController::instance;
    if (!ui) return;
    ui->StartFadeScreen(Callback<>([this, ui] {
        ui->BackToMain();
        if (SoundManager::instance)
            SoundManager::instance->PlayBackgroundSound(SoundManager::instance->listMusicMainMenu);
        OnClose();
    }));
}

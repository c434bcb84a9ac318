/*
 * Runs the popup for a lost level, from its opening animation to the two ways out. OnOpen starts
 * the tweens and the timed buttons and has SetIcon paint the strip; replay and skip both end in
 * OnClose, which puts the body and buttons back to the state the next opening animates from. The
 * tween and reset steps come from PopupView, the strip from LevelStrip and the icon list from the
 * win popup.
 */
#include "ui/LosePopup.h"

#include "audio/SoundManager.h"
#include "core/TaskUtil.h"
#include "flow/GameController.h"
#include "persist/SectionSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "services/Bridge.h"
#include "services/CrossAdsEvent.h"
#include "services/LoadingAdsPopup.h"
#include "share/RateController.h"
#include "ui/GamePlay.h"
#include "ui/PopupView.h"
#include "ui/UIController.h"
#include "ui/WinPopup.h"

void LosePopup::OnOpen() {
    gameObject().SetActive(true);
    PopupView::RestartDisplayTweens(listButton);
    if (SoundManager::instance)
        SoundManager::instance->PlayRandomAudioClip(SoundManager::instance->listDialogLose);
    if (container) platform::Tweens::Fade(*container, 1, 1);
    PopupView::BringInLevel(levelPlay, boardShowLevel, {});
    RateController::CheckRateStatusAfterPopupOpens();
    // The second delay starts inside the first, so the replay button begins to grow at 0.5 + 0.1 =
    // 0.6 s, while the skip button, which takes 0.25 s, is still growing.
    TaskUtil::Delay(
        *this,
        [this] {
            if (skipButton) platform::Tweens::Scale(skipButton->transform(), 1.f, kButtonGrowTime);
            TaskUtil::Delay(
                *this,
                [this] {
                    if (replaceButton)
                        platform::Tweens::Scale(replaceButton->transform(), 1.f, kButtonGrowTime);
                },
                kReplaceButtonDelay);
        },
        kSkipButtonDelay);
    SetIcon();
    PopupView::ShowCrossAdsSoon(*this, crossAds);
}

void LosePopup::SetIcon() {
    WinPopup* win = UIController::instance ? UIController::instance->winPopup : nullptr;
    if (win) win->AddIconUpdateForList();
    const int lost = GameController::instance ? GameController::instance->currentLevelID : 1;
    const int p = SlotOf(lost);
    SetSlider(SliderAt(p));
    if (win) SetGroupIcons(lost, win->listIconLevel);
    // Marks from an earlier opening go first. Losing level 6 gives p = 2: the bar stands at 1/3,
    // the tick at index 0 shows, and locks show from index 2 on, which leaves slot 2 with neither.
    HideMarks();
    ShowTicks(0, p - 1);
    ShowLocks(p);
    MarkSlot(p);
    const bool groupPassed = lost / kSlots * kSlots + kSlots < SectionSettings::BiggestPlayLevel();
    if (!groupPassed) return;
    // HideMarks left the ticks at scale 0.8; here the whole group is ticked, the lost level's own
    // tick is raised to full size and the locks just shown are hidden again.
    SetSlider(1);
    ShowTicks(0, kSlots);
    SetTickScale(p - 1, 1);
    HideLocks();
}

void LosePopup::OnClose() {
    PopupView::ResetBody(container, listButton, levelPlay);
    for (platform::GameObject* button : {skipButton, replaceButton}) {
        if (!button) continue;
        // A growth still running would write over the zero scale, so it is killed first.
        platform::Tweens::Kill(button->transform());
        button->transform().SetLocalScale({0, 0, 0});
    }
    if (UIController::instance && UIController::instance->captureCanvasObj)
        UIController::instance->captureCanvasObj->SetActive(false);
    if (crossAds) crossAds->HideCrossAds();
    gameObject().SetActive(false);
}

void LosePopup::OnReplaceButtonClick() {
    GameController* game = GameController::instance;
    if (game) game->LoadLevel(game->currentLevelID);
    UIController* ui = UIController::instance;
    if (ui && ui->popupLoadingAds) ui->popupLoadingAds->OnClose();
    if (ui && ui->gamePlay) ui->gamePlay->OnOpen();
    OnClose();
}

void LosePopup::OnClickSkipLevel() {
    GameController* game = GameController::instance;
    Bridge* bridge = Bridge::instance();
    // Without a game or a bridge the popup stays open, so the player can still replay.
    if (!game || !bridge) return;
    bridge->ButtonSkipOffIn(game->currentLevelID);
    UIController* ui = UIController::instance;
    if (ui && ui->popupLoadingAds)
        ui->popupLoadingAds->OnOpen(LoadingAdsPopup::LoadingVideoType::ButtonSkip);
    // The reward may come long after this popup has closed: it acts on whatever is live then.
    bridge->ShowRewardForSkipLevel(
        [] {
            if (GameController::instance) GameController::instance->SkipNewLevel();
            UIController* live = UIController::instance;
            if (live && live->gamePlay) live->gamePlay->OnOpen();
            if (live && live->popupLoadingAds) live->popupLoadingAds->OnClose();
        },
        game->currentLevelID);
    OnClose();
}

/*
 * Presents a won level and leads the player on from it. OnOpen records a win of the last level,
 * brings the level picture in, sets up the progress strip and, when asked, raises the IQ; OnClose
 * undoes what would otherwise carry over to the next opening. The strip and the buttons work from
 * GameController's currentLevelID, which has usually moved past the won level already, so WonLevel
 * turns it back into the level that was won. The button handlers that leave the popup start the
 * next screen first and call OnClose last.
 */
#include "ui/WinPopup.h"

#include <algorithm>

#include "actors/Charactor.h"
#include "audio/SoundManager.h"
#include "board/Level.h"
#include "core/TaskUtil.h"
#include "flow/GameController.h"
#include "persist/SectionSettings.h"
#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "services/CrossAdsEvent.h"
#include "services/LoadingAdsPopup.h"
#include "share/RateController.h"
#include "ui/GamePlay.h"
#include "ui/ListLevel.h"
#include "ui/PopupView.h"
#include "ui/UIController.h"

void WinPopup::OnOpen(bool upperIQ) {
    gameObject().SetActive(true);
    GameController* game = GameController::instance;
    // The level number alone is not enough: with 65 levels, currentLevelID is 65 after winning 64
    // as well as after winning 65. playBeforeLastLevel tells the two apart.
    if (game && !game->playBeforeLastLevel && game->currentLevelID == SectionSettings::TotalLevel)
        SectionSettings::SetIsWinAll(true);
    PopupView::RestartDisplayTweens(listButton);
    if (SoundManager::instance) SoundManager::instance->PlayWin();
    if (container) platform::Tweens::Fade(*container, 1, 1);
    // The effects wait for the callback, so they do not play before the level has arrived.
    PopupView::BringInLevel(levelPlay, boardShowLevel, [this] { ShowFx(true); });
    RateController::CheckRateStatusAfterPopupOpens();
    SetIcon();
    if (upperIQ)
        TaskUtil::Delay(
            *this, [this] { SetIQ(); }, 0.25f);
    PopupView::ShowCrossAdsSoon(*this, crossAds);
}

void WinPopup::OnClose() {
    ShowFx(false);
    // Stops a bar still waiting or moving, whose completion would otherwise show the highlight on
    // a closed popup.
    sliderTween_.Kill();
    PopupView::ResetBody(container, listButton, levelPlay);
    // Hides the canvas that OnClickButtonShare turned on.
    if (UIController::instance && UIController::instance->captureCanvasObj)
        UIController::instance->captureCanvasObj->SetActive(false);
    if (crossAds) crossAds->HideCrossAds();
    gameObject().SetActive(false);
}

void WinPopup::OnClickButtonShare() {
    if (UIController::instance && UIController::instance->captureCanvasObj)
        UIController::instance->captureCanvasObj->SetActive(true);
    TaskUtil::Delay(
        *this,
        [] {
            if (GameController::instance) GameController::instance->CaptureShare();
        },
        kShareDelay);
}

void WinPopup::ShowFx(bool on) {
    for (platform::ParticleSystem* fx : fxWin)
        if (fx) fx->gameObject().SetActive(on);
}

// Draws whole hundredths, so both 0.30 and 0.70 can come up. An IQ of 100 with a draw of 45
// becomes 100.45; 159.80 with the same draw would be 160.25 and is held at 160. The new value is
// saved before the label is looked at, so a missing label does not lose it.
void WinPopup::SetIQ() {
    std::uniform_int_distribution<int> hundredths(30, 70);
    const float increment = TaskUtil::Round(hundredths(random_) / 100.f, 2);
    const float old = SectionSettings::IQ();
    const float raised = TaskUtil::Round(std::min(kMaxIQ, old + increment), 2);
    SectionSettings::SetIQ(raised);
    if (!iqText) return;
    // The label starts from the old score, so that the count up has somewhere to begin.
    iqText->SetText(GameController::FormatCount(TaskUtil::Round(std::min(kMaxIQ, old), 2)));
    if (GameController::instance)
        GameController::instance->UpdateText(old, raised, iqText, 0.5f, {});
}

// With 65 levels, a currentLevelID of 13 means 12 was won. At 65 the answer is 64 if
// playBeforeLastLevel is set and 65 if not. Without a game controller it falls back to 1.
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
    UIController* ui = UIController::instance;
    if (game->currentLevelID != SectionSettings::TotalLevel || game->playBeforeLastLevel) {
        game->NextLevel();
        if (ui && ui->gamePlay) ui->gamePlay->OnOpen();
    } else if (ui && ui->listLevel) {
        // Level 65 was won: the whole list is open to choose from, from its first row.
        ui->listLevel->OnOpen(true, false);
    }
    OnClose();
}

void WinPopup::OnClickButtonReplace() {
    GameController* game = GameController::instance;
    if (!game) return;
    // Loading currentLevelID here would usually start the following level instead of the one just
    // won.
    game->LoadLevel(WonLevel());
    UIController* ui = UIController::instance;
    if (ui && ui->popupLoadingAds) ui->popupLoadingAds->OnClose();
    if (ui && ui->gamePlay) ui->gamePlay->OnOpen();
    OnClose();
}

void WinPopup::OnClickBackToHome() {
    UIController* ui = UIController::instance;
    if (!ui) return;
    // The popup stays open until the screen is covered, so the menu takes its place unseen.
    ui->StartFadeScreen(Callback<>([this, ui] {
        ui->BackToMain();
        if (SoundManager::instance)
            SoundManager::instance->PlayBackgroundSound(SoundManager::instance->listMusicMainMenu);
        OnClose();
    }));
}

void WinPopup::AddIconUpdateForList() {
    const int total = SectionSettings::TotalLevel;
    // SetIcon calls this at each opening, so the flag keeps the list from growing again. An exact
    // multiple returns early, because the sum below would add a whole extra group.
    if (isAddIconUpdate || total % kSlots == 0) return;
    isAddIconUpdate = true;
    // Integer division drops the remainder. If kSlots were 4, 65 levels would give 64 + 4 = 68 and
    // so three padding icons.
    const int whole = total / kSlots * kSlots + kSlots;
    platform::Log::Info(std::to_string(whole) + " " + std::to_string(total));
    for (int i = 0; i < whole - total; ++i) listIconLevel.push_back(iconUpdate);
}

void WinPopup::ShowHighlight(bool on) {
    if (highlightIcon) highlightIcon->gameObject().SetActive(on);
}

// Slots count from 1 here, so p - 1 is the index of the won level's tick. The strip is redrawn in
// full before the bar is placed, since an earlier opening may have left another group on it.
void WinPopup::SetIcon() {
    AddIconUpdateForList();
    const int won = WonLevel();
    const int p = SlotOf(won);
    SetGroupIcons(won, listIconLevel);
    ShowHighlight(false);
    HideMarks();
    ShowTicks(0, p);
    SetTickScale(p - 1, 1);
    ShowLocks(p + 1);
    // Copies a local position, so the highlight lines up with the frame only if their parents
    // share the same space.
    if (platform::Image* frame = MarkSlot(p); frame && highlightIcon)
        highlightIcon->SetLocalPosition(frame->transform().localPosition());

    // Winning the furthest level leaves current equal to the new furthest one. With a furthest
    // level of 20, winning 10 gives 11 and counts as a replay, while winning 19 gives 20 and does
    // not.
    const int current = GameController::instance ? GameController::instance->currentLevelID : won;
    // A replay at least two levels below the furthest: the whole group counts as done.
    const bool replay = current < SectionSettings::BiggestPlayLevel();
    // A tween left from before would keep writing over the values set below.
    sliderTween_.Kill();
    if (replay) {
        ShowTicks(0, kSlots);
        HideLocks();
        if (p > 1) SetSlider(1);
        ShowHighlight(true);
        return;
    }
    // The first slot has no earlier one for the bar to come from, so it rests at 0.
    if (p == 1) {
        SetSlider(0);
        ShowHighlight(true);
        return;
    }
    // The bar starts at the previous slot and reaches the won one after 1 s of delay and 1.5 s of
    // movement; the highlight appears then.
    SetSlider(SliderAt(p - 1));
    if (!sliderIcon) {
        ShowHighlight(true);
        return;
    }
    sliderTween_ = platform::UITweens::Value(*sliderIcon, SliderAt(p), kSliderMoveTime)
                       .SetDelay(kSliderDelay)
                       .OnComplete([this] { ShowHighlight(true); });
}

/*
 * Carries the game controller's requests to the screens and to the bridge. Awake puts this object
 * into the controller's screens pointer and OnDestroy takes it out again. Each request looks up
 * UIController or Bridge afresh and does nothing when its target is absent, so callers need no
 * checks of their own. The results of a level replace the in-game panel, while the event and
 * button calls are passed straight on with the level number.
 */
#include "ui/ScreensAdapter.h"

#include "core/TaskUtil.h"
#include "flow/GameController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Bridge.h"
#include "services/LoadingAdsPopup.h"
#include "ui/GamePlay.h"
#include "ui/HintPopup.h"
#include "ui/ListLevel.h"
#include "ui/LosePopup.h"
#include "ui/UIController.h"
#include "ui/WinPopup.h"

void ScreensAdapter::Awake() {
    // Registration is tried just once: the controller's instance must be set before this component
    // wakes, or screens is left as it was.
    if (GameController::instance) GameController::instance->screens = this;
}

void ScreensAdapter::OnDestroy() {
    // The pointer is cleared only if it still leads here, so another adapter's registration
    // survives.
    if (GameController::instance && GameController::instance->screens == this)
        GameController::instance->screens = nullptr;
}

void ScreensAdapter::ShowWinPopup(bool upperIQ) {
    UIController* ui = UIController::instance;
    if (!ui) return;
    if (ui->gamePlay) ui->gamePlay->OnClose();
    if (ui->winPopup) ui->winPopup->OnOpen(upperIQ);
}

void ScreensAdapter::ShowLosePopup() {
    UIController* ui = UIController::instance;
    if (!ui) return;
    if (ui->gamePlay) ui->gamePlay->OnClose();
    if (ui->losePopup) ui->losePopup->OnOpen();
}

void ScreensAdapter::CloseLoadingAdsIfOpen() {
    UIController* ui = UIController::instance;
    // The isOpen test keeps OnClose from running on a popup that is already closed.
    if (ui && ui->popupLoadingAds && ui->popupLoadingAds->isOpen) ui->popupLoadingAds->OnClose();
}

void ScreensAdapter::SetLevelCaption(const std::string& caption) {
    UIController* ui = UIController::instance;
    if (ui && ui->gamePlay && ui->gamePlay->levelName) ui->gamePlay->levelName->SetText(caption);
}

void ScreensAdapter::HideHintAdsIcon() {
    UIController* ui = UIController::instance;
    if (ui && ui->hintAdsIcon) ui->hintAdsIcon->gameObject().SetActive(false);
}

std::string ScreensAdapter::LevelMissingText(int levelID) {
    return "Level " + std::to_string(levelID) +
           " cannot be opened: its file is missing or damaged. Please choose another level.";
}

void ScreensAdapter::ShowLevelMissing(int levelID) {
    // The lambda captures just the number and finds the UI when it runs, so it holds no screen
    // pointer that could go stale during the delay.
    TaskUtil::Delay(
        *this,
        [levelID] {
            UIController* ui = UIController::instance;
            if (!ui) return;
            if (ui->menuObj) ui->HideMainMenu();
            // With both flags false the list opens at the current level's row; the call also
            // closes the in-game panel and sets the Menu state. The message follows once the list
            // is open, so closing it leaves the player where another level can be chosen.
            if (ui->listLevel) ui->listLevel->OnOpen(false, false);
            if (ui->hintPopup) ui->hintPopup->OnOpen(LevelMissingText(levelID));
        },
        0);
}

void ScreensAdapter::OpenLoadingAdsForSkip() {
    UIController* ui = UIController::instance;
    if (ui && ui->popupLoadingAds)
        ui->popupLoadingAds->OnOpen(LoadingAdsPopup::LoadingVideoType::ButtonSkip);
}

void ScreensAdapter::ShowRewardForSkipLevel(Callback<> reward, int levelID) {
    // The reward is copied into the lambda, so it stays valid if the video ends after this call
    // has returned. Without a bridge it is never run.
    if (Bridge* bridge = Bridge::instance())
        bridge->ShowRewardForSkipLevel([reward] { reward(); }, levelID);
}

void ScreensAdapter::SendEventCompleteLevel(int levelID) {
    if (Bridge* bridge = Bridge::instance()) bridge->SendEventCompleteLevel(levelID);
}
void ScreensAdapter::SendEventFailLevel(int levelID) {
    if (Bridge* bridge = Bridge::instance()) bridge->SendEventFailLevel(levelID);
}
void ScreensAdapter::SendEventLoadLevel(int levelID) {
    if (Bridge* bridge = Bridge::instance()) bridge->SendEventLoadLevel(levelID);
}
void ScreensAdapter::ButtonHintAvailable(int levelID) {
    if (Bridge* bridge = Bridge::instance()) bridge->ButtonHintAvailable(levelID);
}
void ScreensAdapter::ButtonSkipAvailable(int levelID) {
    if (Bridge* bridge = Bridge::instance()) bridge->ButtonSkipAvailable(levelID);
}
void ScreensAdapter::ButtonSkipOffIn(int levelID) {
    if (Bridge* bridge = Bridge::instance()) bridge->ButtonSkipOffIn(levelID);
}

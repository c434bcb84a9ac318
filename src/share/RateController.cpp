/*
 * Tests the current level against the trigger list and two stored values, and opens the rate
 * prompt after a short wait. A popup's request goes through a delay to CheckRateStatus, which
 * starts the prompt's sequence and then records the level. Requests made while no instance is set
 * are dropped.
 */
#include "share/RateController.h"

#include <algorithm>
#include <string>

#include "core/TaskUtil.h"
#include "flow/GameController.h"
#include "persist/SectionSettings.h"
#include "platform/Engine.h"

RateController* RateController::instance = nullptr;

namespace {

platform::KeyValueStore& Store() {
    return platform::Engine::Current().prefs();
}

}  // namespace

bool RateController::HasRate() {
    return SectionSettings::GetBool(SectionSettings::HasRateKey, false);
}

void RateController::SetHasRate(bool value) {
    SectionSettings::SetBool(SectionSettings::HasRateKey, value);
}

int RateController::RateLevel() {
    return Store().GetInt(std::string(SectionSettings::RateLevelKey), 0);
}

void RateController::SetRateLevel(int value) {
    Store().SetInt(std::string(SectionSettings::RateLevelKey), value);
}

void RateController::Awake() {
    instance = this;
}

void RateController::OnDestroy() {
    // Another controller may have taken over since; only the current holder clears the pointer.
    if (instance == this) instance = nullptr;
}

bool RateController::IsTriggerLevel(int level) {
    return std::find(kTriggerLevels.begin(), kTriggerLevels.end(), level) != kTriggerLevels.end();
}

void RateController::CheckRateStatus() {
    if (!GameController::instance) return;
    int level = GameController::instance->currentLevelID;
    if (!IsTriggerLevel(level)) return;
    // With 16 stored, playing level 6 or 16 again stops here, while 51 still passes.
    if (RateLevel() >= level) return;
    if (HasRate()) return;
    ShowRatePopup();
    // Stored before the prompt's 0.1 s wait is over, so a second check in that time stops at the
    // RateLevel test.
    SetRateLevel(level);
}

void RateController::CheckRateStatusAfterPopupOpens() {
    if (!instance) return;
    RateController* rate = instance;
    TaskUtil::Delay(
        *rate, [rate] { rate->CheckRateStatus(); }, kPopupCheckDelay);
}

void RateController::ShowRatePopup() {
    StartSequence(IEShowRatePopup());
}

platform::Sequence RateController::IEShowRatePopup() {
    co_await platform::WaitForSeconds(kShowDelay);
    if (ratePopup) ratePopup->OnOpen();
}

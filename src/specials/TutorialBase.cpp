/*
 * Ties one hand to the shared tap event. The level limit is checked at the start, to schedule the
 * hand, and again at each tap, to hide it.
 */
#include "specials/TutorialBase.h"

#include "core/Callback.h"
#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "core/TaskUtil.h"
#include "persist/SectionSettings.h"
#include "platform/scene/GameObject.h"

void TutorialBase::Start() {
    // The pointer names the base method, but OnTap is virtual, so a call through it reaches a
    // subclass's override.
    EventDispacher<>::AddListener(EventName::OnTap, Callback<>(this, &TutorialBase::OnTap));
    if (StillTeaching())
        TaskUtil::Delay(
            *this, [this] { ShowTutorial(); }, kShowDelay);
}

void TutorialBase::OnDestroy() {
    EventDispacher<>::RemoveListener(EventName::OnTap, Callback<>(this, &TutorialBase::OnTap));
}

bool TutorialBase::StillTeaching() const {
    return SectionSettings::BiggestPlayLevel() <= ProgressLimit();
}

void TutorialBase::ShowTutorial() {
    SetShown(tap1Obj, true);
}

void TutorialBase::HideTutorial() {
    SetShown(tap1Obj, false);
}

void TutorialBase::OnTap() {
    if (StillTeaching()) HideTutorial();
}

void TutorialBase::SetShown(platform::GameObject* hand, bool shown) {
    if (hand) hand->SetActive(shown);
}

/*
 * Opens and closes the rating box together with the panel fade; OnClose stops any growth and
 * returns the box to scale 0, from which the next OnOpen grows it.
 */
#include "ui/RatePopup.h"

#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "services/Bridge.h"
#include "share/RateController.h"
#include "ui/UIController.h"

void RatePopup::OnOpen() {
    gameObject().SetActive(true);
    if (container)
        platform::Tweens::Scale(*container, 1, kOpenTime).SetEase(platform::Ease::OutBack);
    if (UIController::instance) UIController::instance->FadeInPanel();
}

void RatePopup::OnClose() {
    if (UIController::instance) UIController::instance->FadeOutPanel();
    if (container) {
        platform::Tweens::Kill(*container);
        container->SetLocalScale({0, 0, 0});
    }
    gameObject().SetActive(false);
}

void RatePopup::OnRateButtonClick() {
    platform::Log::Error("Rate");
    // The flag is set first, so it holds even when there is no bridge to open the rating page.
    RateController::SetHasRate(true);
    if (Bridge* bridge = Bridge::instance()) bridge->OpenRate();
    OnClose();
}

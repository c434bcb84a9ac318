/*
 * Opens and closes the popup together with the dimmed panel. Opening resets the replay button and
 * the body's place, so a caller that wants either changed must do so after OnOpen.
 */
#include "ui/HintPopup.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"

void HintPopup::OnOpen(const std::string& text) {
    gameObject().SetActive(true);
    if (replayButton) replayButton->SetActive(false);
    StandClearOf(0);  // a notice stands low, as the popup was built
    if (container)
        platform::Tweens::Scale(container->transform(), 1.f, kGrowTime)
            .SetEase(platform::Ease::OutBack);
    if (UIController::instance) UIController::instance->FadeInPanel();
    if (hintText) hintText->SetText(text);
}

void HintPopup::OnClose() {
    if (UIController::instance) UIController::instance->FadeOutPanel();
    if (container) {
        // A body still growing would otherwise overwrite the zero scale, from which the next
        // opening grows.
        platform::Tweens::Kill(container->transform());
        container->transform().SetLocalScale({0, 0, 0});
    }
    gameObject().SetActive(false);
}

void HintPopup::StandClearOf(float canvasY) {
    auto* rect = container ? container->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return;
    // A canvasY of -200 puts the body at +300; zero or above puts it at -300.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, canvasY < 0 ? kBodyAway : -kBodyAway});
}

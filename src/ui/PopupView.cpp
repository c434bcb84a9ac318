/*
 * Holds the animation steps the popups share, without any state of its own: starting the button
 * tweens, flying the level view in, resetting the body and showing the promotion a little later.
 * BringInLevel and ResetBody are a pair: the reset stops the view's tweens wherever they are and
 * returns it to scale 1 at its local origin.
 */
#include "ui/PopupView.h"

#include "actors/Charactor.h"
#include "board/Level.h"
#include "core/TaskUtil.h"
#include "flow/GameController.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "services/CrossAdsEvent.h"

using platform::Vector3;

void PopupView::RestartDisplayTweens(const std::vector<platform::Transform*>& buttons) {
    for (platform::Transform* button : buttons)
        if (button) platform::Tweens::Restart(*button, "Display");
}

void PopupView::BringInLevel(platform::GameObject* levelPlay, platform::Transform* board,
                             std::function<void()> arrived) {
    // Without a level view, arrived is not called.
    if (!levelPlay) return;
    const GameController* game = GameController::instance;
    const Vector3 hero = game && game->currentLevel && game->currentLevel->charactor
                             ? game->currentLevel->charactor->transform().position()
                             : Vector3{};
    // Shifting the view by board minus hero puts the hero on the board: with the board at (0, 2)
    // and the hero at (3, -1) the view goes to (-3, 3), and (-3, 3) + (3, -1) = (0, 2). With no
    // live hero the view's own origin lands on the board; with no board it stays where it is and
    // only scales.
    const Vector3 target = board ? board->position() - hero : levelPlay->transform().position();
    platform::Tweens::Move(levelPlay->transform(), target, kBringInTime);
    platform::Tweens::Scale(levelPlay->transform(), 1.f, kBringInTime)
        .OnComplete(std::move(arrived));
}

void PopupView::ResetBody(platform::CanvasGroup* container,
                          const std::vector<platform::Transform*>& buttons,
                          platform::GameObject* levelPlay) {
    if (container) {
        // The fade is killed before alpha is set, since a live tween would write its own value
        // over the zero.
        platform::Tweens::Kill(*container);
        container->SetAlpha(0);
    }
    for (platform::Transform* button : buttons)
        if (button) button->SetLocalScale({0, 0, 0});
    if (levelPlay) {
        platform::Tweens::Kill(levelPlay->transform());
        levelPlay->transform().SetLocalScale({1, 1, 1});
        levelPlay->transform().SetLocalPosition({0, 0, 0});
    }
}

void PopupView::ShowCrossAdsSoon(platform::Component& popup, CrossAdsEvent* crossAds) {
    if (!crossAds) return;
    TaskUtil::Delay(
        popup, [crossAds] { crossAds->ShowCrossAds(); }, kCrossAdsDelay);
}

/*
 * Puts a short scale pulse between a button's click and its action. The click starts a tween to
 * the top size, its end starts the tween back, and the end of that one runs the action.
 */
#include "ui/BaseButton.h"

#include "audio/SoundManager.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

BaseButton& BaseButton::AddTo(platform::Button& button, std::function<void()> action,
                              bool clickSound) {
    auto& feel = button.gameObject().AddComponent<BaseButton>();
    feel.isSound = clickSound;
    button.onClick.AddListener([&feel] { feel.ButtonClick(); });
    feel.completedAnimCallback.AddListener(std::move(action));
    return feel;
}

void BaseButton::ButtonClick() {
    // A pulse killed from outside (a screen stopping every tween of its buttons) never
    // completes; it must not leave the button deaf for good.
    if (isAnimRun && pulse_.IsActive()) return;
    if (isSound && SoundManager::instance)
        SoundManager::instance->PlayAudioClip(SoundManager::instance->mainButton);
    isAnimRun = true;
    // Taken afresh at each press, because both the way back and OnDisable restore this size.
    restScale_ = transform().localScale();
    const float f = percentScale / 100;
    const platform::Vector3 top{restScale_.x * f, restScale_.y * f, 0};
    pulse_ = platform::Tweens::Scale(transform(), top, kHalfPulseTime).OnComplete([this] {
        // pulse_ now holds the second half, so that IsActive and Kill act on the tween that is
        // running.
        pulse_ =
            platform::Tweens::Scale(transform(), restScale_, kHalfPulseTime).OnComplete([this] {
                EndPulse();
            });
    });
}

void BaseButton::EndPulse() {
    // Cleared before the action runs: an action that disables this button then finds no pulse to
    // undo.
    isAnimRun = false;
    completedAnimCallback.Invoke();
}

void BaseButton::OnDisable() {
    if (!isAnimRun) return;
    pulse_.Kill();
    transform().SetLocalScale(restScale_);
    isAnimRun = false;
}

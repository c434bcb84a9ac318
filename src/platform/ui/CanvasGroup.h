#pragma once

#include "platform/Colored.h"
#include "platform/scene/Component.h"

namespace platform {

class GameObject;

// Fades a whole branch of widgets at once: every widget below draws with its own alpha times
// the alpha of each group above it. As a Colored it carries only the alpha; its colour reads
// white and setting a colour takes only the alpha from it.
class CanvasGroup : public Component, public Colored {
  public:
    CanvasGroup() = default;
    explicit CanvasGroup(float alpha) { SetAlpha(alpha); }

    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    // Whether the widgets below take presses.
    bool interactable = true;
    // Whether the pictures below catch presses at all (off: presses fall through them).
    bool blocksRaycasts = true;

    Color color() const override { return {1, 1, 1, alpha_}; }
    void SetColor(const Color& color) override { SetAlpha(color.a); }

    // The product of the alphas of every enabled group at or above `object`.
    static float EffectiveAlpha(const GameObject& object);
    // False when a group at or above `object` is not interactable.
    static bool AllowsInteraction(const GameObject& object);
    // False when a group at or above `object` lets presses fall through.
    static bool BlocksRaycasts(const GameObject& object);

  private:
    float alpha_ = 1;
};

}  // namespace platform

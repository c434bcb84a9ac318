/*
 * Keeps a group's alpha in range and works out how the groups from an object up to the root
 * combine. The three queries walk the same parent chain and skip disabled groups: alphas multiply,
 * while a single refusing group settles either of the other two.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace platform {

void CanvasGroup::SetAlpha(float alpha) {
    // Overshooting eases (OutBack) may push a fade past its ends; the group stays in 0..1.
    alpha_ = std::clamp(alpha, 0.f, 1.f);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    // With no groups the result stays 1; groups of 0.5 and 0.4 give 0.2.
    float alpha = 1;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled) alpha *= g->alpha();
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled && !g->interactable) return false;
    return true;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled && !g->blocksRaycasts) return false;
    return true;
}

}  // namespace platform

#include "platform/ui/Button.h"

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIInput.h"

namespace platform {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::Awake() {
    pointer_ = &Engine::Current().Get<UIInput>();
    pointer_->Register(*this);
}

void Button::OnDestroy() {
    LeavePointer();
}

void Button::LeavePointer() {
    // The engine tears the scene down before its services, so the pointer outlives us.
    if (!pointer_) return;
    pointer_->Unregister(*this);
    pointer_ = nullptr;
}

}  // namespace platform

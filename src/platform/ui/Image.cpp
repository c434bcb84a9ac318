#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInput.h"

namespace platform {

void Image::SetNativeSize() {
    if (sprite_.size.x <= 0 || sprite_.size.y <= 0) return;
    RectTransform::Of(gameObject()).SetSizeDelta(sprite_.size);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.f, 1.f);
}

void Image::Awake() {
    pointer_ = &Engine::Current().Get<UIInput>();
    pointer_->Register(*this);
}

void Image::OnDestroy() {
    LeavePointer();
}

void Image::LeavePointer() {
    // The engine tears the scene down before its services, so the pointer outlives us.
    if (!pointer_) return;
    pointer_->Unregister(*this);
    pointer_ = nullptr;
}

}  // namespace platform

#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Image::SetNativeSize() {
    if (sprite_.size.x <= 0 || sprite_.size.y <= 0) return;
    RectTransform::Of(gameObject()).SetSizeDelta(sprite_.size);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.f, 1.f);
}

}  // namespace platform

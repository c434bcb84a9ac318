#pragma once

#include "platform/Service.h"
#include "platform/Vector3.h"

namespace platform {

// The size of the device screen in pixels. The backends set it from the window or the
// browser canvas; it starts at the reference 720 x 1280 that the game is laid out for, so
// headless runs see the layout exactly as designed. Screen points have their origin at the
// lower left corner, y up.
class Screen : public Service {
  public:
    static constexpr Vector2 kReferenceSize{720, 1280};

    Vector2 size() const { return size_; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    // Sizes of zero or less are refused (a minimised window), keeping the last good size.
    void SetSize(Vector2 size);
    float aspect() const { return size_.x / size_.y; }

  private:
    Vector2 size_ = kReferenceSize;
};

}  // namespace platform

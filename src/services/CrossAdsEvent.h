#pragma once

#include "platform/scene/Component.h"

namespace platform {
class RectTransform;
}

// A screen's place for the cross-promotion: showing moves the one view into `container`.
class CrossAdsEvent : public platform::Component {
  public:
    static constexpr float kShowDelay = 0.5f;

    platform::RectTransform* container = nullptr;

    void ShowCrossAds();
    // Hides the view only while it stands in this screen's container. The win popup's way
    // home shows the view in the menu and then closes the popup; that closing must not take
    // the menu's promotion away.
    void HideCrossAds();

  private:
    bool HoldsTheView() const;
};

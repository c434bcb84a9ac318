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
    void HideCrossAds();
};

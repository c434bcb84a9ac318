#pragma once

#include "platform/ads/RewardedVideoBackend.h"

namespace platform {

// The backend of builds without an advert network (headless runs, the desktop game): there
// is never a video, so no reward is ever earned. A show request is logged and dropped.
class LocalRewardedVideo : public RewardedVideoBackend {
  public:
    bool IsReady() const override { return false; }
    void Show(Reward onReward) override;
    void Reload() override {}
};

}  // namespace platform

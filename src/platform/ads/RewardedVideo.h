#pragma once

#include <memory>

#include "platform/Service.h"
#include "platform/ads/RewardedVideoBackend.h"

namespace platform {

// The engine's rewarded videos: a front for whichever network backend the build plugs in
// (LocalRewardedVideo until one does). Main thread only; the reward itself may arrive on the
// backend's thread (see RewardedVideoBackend::Reward).
class RewardedVideo : public Service {
  public:
    using Reward = RewardedVideoBackend::Reward;

    RewardedVideo();

    void SetBackend(std::unique_ptr<RewardedVideoBackend> backend);
    RewardedVideoBackend& backend() { return *backend_; }

    bool IsReady() const { return backend_->IsReady(); }
    void Show(Reward onReward) { backend_->Show(std::move(onReward)); }
    void Reload() { backend_->Reload(); }

  private:
    std::unique_ptr<RewardedVideoBackend> backend_;
};

}  // namespace platform

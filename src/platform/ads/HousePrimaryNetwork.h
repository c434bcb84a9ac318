#pragma once

#include <memory>

#include "platform/ads/AdNetworks.h"

namespace platform {

class HouseAdLibrary;

// Our own network as the primary one: each rewarded video loads the next video the server
// lists (downloading it once), and shows it full screen (HouseAdPlayer). It has one
// "adapter", itself. Every handler runs on the network's own thread.
class HousePrimaryNetwork : public PrimaryAdNetwork {
  public:
    explicit HousePrimaryNetwork(std::shared_ptr<HouseAdLibrary> library);

    void SetMediationConsent(bool consent) override { consent_ = consent; }
    void SetPauseAppWhileShowing(bool pause) override;
    void Initialize(Initialized done) override;
    std::unique_ptr<RewardedAd> NewRewardedAd(const std::string& unitId) override;

    static constexpr const char* kAdapterName = "VelmoraHouse";

  private:
    std::shared_ptr<HouseAdLibrary> library_;
    bool consent_ = false;
};

}  // namespace platform

#pragma once

#include "platform/ads/AdNetworks.h"

namespace platform {

// The networks of builds without adverts (headless runs, tools): nothing ever loads, no
// placement is ever ready, so no reward is ever earned.
class NoPrimaryNetwork : public PrimaryAdNetwork {
  public:
    void SetMediationConsent(bool) override {}
    void SetPauseAppWhileShowing(bool) override {}
    void Initialize(Initialized done) override;
    std::unique_ptr<RewardedAd> NewRewardedAd(const std::string& unitId) override;
};

class NoBackupNetwork : public BackupAdNetwork {
  public:
    void Initialize(const std::string&, bool, Finished) override {}
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string&) override {}
};

// Activations are counted and go nowhere.
class LocalAnalytics : public AppAnalytics {
  public:
    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> done, std::function<void(bool)>) override;
    void ActivateApp() override { ++activations; }
    int activations = 0;

  private:
    bool initialized_ = false;
};

}  // namespace platform

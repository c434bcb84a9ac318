#include "platform/ads/NoAdNetwork.h"

namespace platform {

namespace {
class NoRewardedAd : public RewardedAd {
  public:
    // No network, nobody to answer: a load never ends, so nothing is reported either.
    void SetHandlers(Handlers) override {}
    void Load() override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
};
}  // namespace

void NoPrimaryNetwork::Initialize(Initialized done) {
    if (done) done({});
}

std::unique_ptr<RewardedAd> NoPrimaryNetwork::NewRewardedAd(const std::string&) {
    return std::make_unique<NoRewardedAd>();
}

void LocalAnalytics::Initialize(std::function<void()> done, std::function<void(bool)>) {
    initialized_ = true;
    if (done) done();
}

}  // namespace platform

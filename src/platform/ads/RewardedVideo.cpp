#include "platform/ads/RewardedVideo.h"

#include "platform/Engine.h"
#include "platform/ads/NoAdNetwork.h"
#include "platform/http/Http.h"

namespace platform {

RewardedVideo::RewardedVideo()
    // The networks fetch through the web client, which must outlive them.
    : http_(Engine::Current().Get<Http>()),
      primary_(std::make_unique<NoPrimaryNetwork>()),
      backup_(std::make_unique<NoBackupNetwork>()),
      analytics_(std::make_unique<LocalAnalytics>()) {}

void RewardedVideo::SetBackend(std::unique_ptr<PrimaryAdNetwork> network) {
    // The old network is destroyed here, so a reference taken earlier from primary() must not be
    // used afterwards.
    primary_ = network ? std::move(network) : std::make_unique<NoPrimaryNetwork>();
}

void RewardedVideo::SetBackup(std::unique_ptr<BackupAdNetwork> network) {
    backup_ = network ? std::move(network) : std::make_unique<NoBackupNetwork>();
}

void RewardedVideo::SetAnalytics(std::unique_ptr<AppAnalytics> analytics) {
    analytics_ = analytics ? std::move(analytics) : std::make_unique<LocalAnalytics>();
}

}  // namespace platform

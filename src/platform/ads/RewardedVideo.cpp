#include "platform/ads/RewardedVideo.h"

#include "platform/ads/LocalRewardedVideo.h"

namespace platform {

RewardedVideo::RewardedVideo() : backend_(std::make_unique<LocalRewardedVideo>()) {}

void RewardedVideo::SetBackend(std::unique_ptr<RewardedVideoBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<LocalRewardedVideo>();
}

}  // namespace platform

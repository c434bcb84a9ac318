/*
 * Logs each show request and drops the reward callback uncalled.
 */
#include "platform/ads/LocalRewardedVideo.h"

#include "platform/Log.h"

namespace platform {

void LocalRewardedVideo::Show(Reward onReward) {
    (void)onReward;
    Log::Info("Rewarded video: none available");
}

}  // namespace platform

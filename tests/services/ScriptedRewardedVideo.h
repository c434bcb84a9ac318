#pragma once

#include <thread>
#include <utility>
#include <vector>

#include "platform/ads/RewardedVideoBackend.h"

namespace servicestest {

// An advert network the test drives: it has a video ready or not, keeps the reward of the
// video being shown, and earns it on a thread of its own, as real networks do.
class ScriptedRewardedVideo : public platform::RewardedVideoBackend {
  public:
    bool ready = true;
    int shows = 0;
    int reloads = 0;

    bool IsReady() const override { return ready; }
    void Show(Reward onReward) override {
        if (!ready) return;
        ++shows;
        pending_ = std::move(onReward);
    }
    void Reload() override { ++reloads; }

    // The player watched to the reward point: the network reports it from its own thread.
    void EarnRewardOnAnotherThread() {
        Reward reward = std::exchange(pending_, {});
        std::thread network([reward] {
            if (reward) reward();
        });
        network.join();
    }
    // The same, but the network thread runs on while the game plays its frames; the caller
    // joins it.
    std::thread EarnRewardWhileTheGameRuns() {
        return std::thread([reward = std::exchange(pending_, {})] {
            if (reward) reward();
        });
    }
    // The player closed the video early: the reward is never reported.
    void CloseBeforeReward() { pending_ = {}; }
    bool showing() const { return static_cast<bool>(pending_); }

  private:
    Reward pending_;
};

}  // namespace servicestest

#pragma once

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ads/AdNetworks.h"

namespace servicestest {

// A primary advert network the test drives: its videos are loaded or not, it keeps the one
// being shown, and it reports the reward and the close on a thread of its own, as real
// networks do.
class ScriptedRewardedVideo : public platform::PrimaryAdNetwork {
  public:
    bool ready = true;
    int shows = 0;
    int reloads = 0;  // rewarded videos asked for (the first at start included)

    void SetMediationConsent(bool) override {}
    void SetPauseAppWhileShowing(bool) override {}
    void Initialize(Initialized done) override {
        if (done) done({{"Scripted", AdapterState::Ready}});
    }
    std::unique_ptr<platform::RewardedAd> NewRewardedAd(const std::string&) override {
        ++reloads;
        return std::make_unique<Ad>(*this);
    }

    // The player watched to the reward point, then the video closed.
    void EarnRewardOnAnotherThread() {
        Handlers handlers = std::exchange(showing_, {});
        OnNetworkThread([handlers] {
            if (handlers.userEarnedReward) handlers.userEarnedReward();
            if (handlers.closed) handlers.closed();
        });
    }
    // The player closed the video early: no reward is reported.
    void CloseBeforeReward() {
        Handlers handlers = std::exchange(showing_, {});
        OnNetworkThread([handlers] {
            if (handlers.closed) handlers.closed();
        });
    }
    bool showing() const { return static_cast<bool>(showing_.closed); }
    // The same, but the network thread runs on while the game plays its frames; the caller
    // joins it.
    std::thread EarnRewardWhileTheGameRuns() {
        return std::thread([handlers = std::exchange(showing_, {})] {
            if (handlers.userEarnedReward) handlers.userEarnedReward();
            if (handlers.closed) handlers.closed();
        });
    }

  private:
    using Handlers = platform::RewardedAd::Handlers;

    class Ad : public platform::RewardedAd {
      public:
        explicit Ad(ScriptedRewardedVideo& network) : network_(network) {}
        void SetHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
        void Load() override {}
        bool IsLoaded() const override { return network_.ready; }
        void Show() override {
            if (!network_.ready) return;
            ++network_.shows;
            network_.showing_ = handlers_;
        }

      private:
        ScriptedRewardedVideo& network_;
        Handlers handlers_;
    };

    template <class F>
    static void OnNetworkThread(F work) {
        std::thread network(std::move(work));
        network.join();
    }

    Handlers showing_;
};

}  // namespace servicestest

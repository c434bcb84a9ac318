#pragma once

#include <functional>
#include <string>

namespace platform {

// One rewarded video of an advert network, as a network's SDK hands it out: load it, then
// show it once. Its handlers may be called on any thread (the network's own), so they only
// log and hand work to the main thread. Load and Show are called on the main thread.
class RewardedAd {
  public:
    struct Handlers {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void()> opening;
        std::function<void(const std::string& message)> failedToShow;
        // The player watched to the reward point: at most once per shown video.
        std::function<void()> userEarnedReward;
        std::function<void()> closed;
    };

    virtual ~RewardedAd() = default;
    virtual void SetHandlers(Handlers handlers) = 0;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

}  // namespace platform

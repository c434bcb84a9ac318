#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ads/RewardedAd.h"

namespace platform {

// The primary rewarded-video network, with mediation, as its SDK looks to the game.
class PrimaryAdNetwork {
  public:
    enum class AdapterState { NotReady, Ready };
    using Initialized = std::function<void(const std::map<std::string, AdapterState>& adapters)>;

    virtual ~PrimaryAdNetwork() = default;
    // The user's consent, handed to the mediation partner before it starts.
    virtual void SetMediationConsent(bool consent) = 0;
    // Whether the game pauses while a full-screen advert shows.
    virtual void SetPauseAppWhileShowing(bool pause) = 0;
    // `done` may run on any thread.
    virtual void Initialize(Initialized done) = 0;
    virtual std::unique_ptr<RewardedAd> NewRewardedAd(const std::string& unitId) = 0;
};

// The backup video network: placements that are ready or not, and one report per show.
class BackupAdNetwork {
  public:
    enum class ShowResult { Failed, Skipped, Finished };
    // May run on any thread.
    using Finished = std::function<void(const std::string& placement, ShowResult result)>;

    virtual ~BackupAdNetwork() = default;
    virtual void Initialize(const std::string& gameId, bool testMode, Finished onFinished) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void Show(const std::string& placement) = 0;
};

// The app-activation analytics service.
class AppAnalytics {
  public:
    virtual ~AppAnalytics() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(std::function<void()> done,
                            std::function<void(bool gameShown)> visibilityChanged) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace platform

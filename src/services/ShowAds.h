#pragma once

#include <memory>
#include <string>

#include "platform/MainThreadQueue.h"
#include "platform/ads/RewardedAd.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIEvent.h"

// The advert manager. It keeps one rewarded video of the primary network loaded, shows it
// when the bridge asks, falls back to the backup network (when allowed) if none is loaded,
// and turns an earned reward into its success event, run on the main thread. Rewarded videos
// are the only adverts, and only when the player asks for one.
//
// The networks call back on their own threads; those callbacks only log and queue work on
// ExecuteOnMainThread, which Update empties, oldest first.
class ShowAds : public platform::Component {
  public:
    using SuccessEvent = platform::UIEvent<>;

    static ShowAds* mInstance;
    static ShowAds* Instance();

    static constexpr const char* kBackupPlacement = "RV_auto_global";

    std::unique_ptr<platform::RewardedAd> rewardBasedVideo;
    bool backupnetwork = true;
    // The success event of the video shown last; kept after it ran.
    std::shared_ptr<SuccessEvent> onSuccessEvent;

    platform::MainThreadQueue& ExecuteOnMainThread() { return *queue_; }

    // Asks for a rewarded video; the work runs from the queue on the main thread.
    void ShowAd(std::shared_ptr<SuccessEvent> successEvent);
    void setbackupnetwork(bool bis) { backupnetwork = bis; }
    void CallreloadReward() { RequestRewardBasedVideo(); }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void StartAnalytics();
    void RequestRewardBasedVideo();
    void Show(const std::shared_ptr<SuccessEvent>& successEvent);
    platform::RewardedAd::Handlers Handlers();

    std::shared_ptr<platform::MainThreadQueue> queue_ =
        std::make_shared<platform::MainThreadQueue>();
    bool duplicate_ = false;
};

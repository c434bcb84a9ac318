/*
 * Start prepares both ad networks and requests the first primary video. ShowAd queues a request,
 * Update drains the queue, and Show picks the network and stores the caller's event. A reward from
 * either network queues the same step, invoking onSuccessEvent, and closing a primary video queues
 * the request for the next one. Queued callbacks look mInstance up when they run, so they do
 * nothing once the manager is gone.
 */
#include "services/ShowAds.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ads/RewardedVideo.h"
#include "platform/config/Settings.h"
#include "platform/scene/GameObject.h"
#include "services/GlobalVariable.h"
#include "services/SingleInstance.h"

using platform::BackupAdNetwork;
using platform::Log;
using platform::PrimaryAdNetwork;

ShowAds* ShowAds::mInstance = nullptr;

namespace {
platform::RewardedVideo& Networks() {
    return platform::Engine::Current().Get<platform::RewardedVideo>();
}
std::string Setting(const char* key) {
    return platform::Engine::Current().Get<platform::Settings>().Get(key);
}
}  // namespace

ShowAds* ShowAds::Instance() {
    return single_instance::Find(mInstance);
}

void ShowAds::Awake() {
    if (!single_instance::Claim(mInstance, *this)) {
        duplicate_ = true;
        return;
    }
    StartAnalytics();
}

// Analytics can already be initialized when a manager awakes; then the app is just marked active
// rather than initialized a second time.
void ShowAds::StartAnalytics() {
    platform::AppAnalytics& analytics = Networks().analytics();
    if (analytics.IsInitialized()) {
        analytics.ActivateApp();
        return;
    }
    analytics.Initialize([] {},
                         [](bool shown) { Log::Info(shown ? "Game shown" : "Game hidden"); });
}

void ShowAds::Start() {
    // A copy must not initialize the networks again or request a video of its own.
    if (duplicate_) return;
    std::weak_ptr<platform::MainThreadQueue> queue = queue_;
    Networks().backup().Initialize(Setting("backupGameId"), false,
                                   [queue](const std::string&, BackupAdNetwork::ShowResult result) {
                                       using Result = BackupAdNetwork::ShowResult;
                                       if (result == Result::Failed) {
                                           Log::Warning("The ad did not finish due to an error.");
                                           return;
                                       }
                                       // Only an ad watched to its end earns the reward; a result
                                       // that is neither Failed nor Finished ends here without a
                                       // log line.
                                       if (result != Result::Finished) return;
                                       if (auto q = queue.lock())
                                           q->Enqueue([] {
                                               if (mInstance && mInstance->onSuccessEvent)
                                                   mInstance->onSuccessEvent->Invoke();
                                           });
                                   });
    PrimaryAdNetwork& primary = Networks().primary();
    primary.SetMediationConsent(true);
    primary.SetPauseAppWhileShowing(true);
    primary.Initialize([](const std::map<std::string, PrimaryAdNetwork::AdapterState>& adapters) {
        for (const auto& [name, state] : adapters)
            Log::Info("Adapter: " + name +
                      (state == PrimaryAdNetwork::AdapterState::Ready ? " is initialized."
                                                                      : " not ready."));
    });
    RequestRewardBasedVideo();
}

// Builds the callbacks for one rewarded video. They capture the queue weakly and not the manager,
// so a video that reports late cannot reach a destroyed object. The reward and the close go
// through the queue; the others only log.
platform::RewardedAd::Handlers ShowAds::Handlers() {
    std::weak_ptr<platform::MainThreadQueue> queue = queue_;
    auto enqueue = [queue](platform::MainThreadQueue::Action action) {
        if (auto q = queue.lock()) q->Enqueue(std::move(action));
    };
    platform::RewardedAd::Handlers h;
    h.loaded = [] { Log::Info("HandleRewardedAdLoaded event received"); };
    h.failedToLoad = [](const std::string& message) {
        Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
    };
    h.opening = [] { Log::Info("HandleRewardedAdOpening event received"); };
    h.failedToShow = [](const std::string& message) {
        Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
    };
    h.userEarnedReward = [enqueue] {
        Log::Info("HandleUserEarnedReward");
        enqueue([] {
            if (mInstance && mInstance->onSuccessEvent) mInstance->onSuccessEvent->Invoke();
        });
    };
    // Requesting the next video destroys the one held in rewardBasedVideo, so this waits in the
    // queue instead of running inside that video's own callback.
    h.closed = [enqueue] {
        enqueue([] {
            if (mInstance) mInstance->RequestRewardBasedVideo();
            Log::Info("HandleRewardedAdClosed");
        });
    };
    return h;
}

void ShowAds::RequestRewardBasedVideo() {
    // The previous video is dropped, even while it still loads: its late reports find only
    // this manager's queue.
    rewardBasedVideo = Networks().primary().NewRewardedAd(GlobalVariable::rewardedvideo());
    // The handlers are in place before Load, so that no report of the loading is missed.
    rewardBasedVideo->SetHandlers(Handlers());
    rewardBasedVideo->Load();
}

// Returns before anything is shown; the event is shared with the queued action, so the caller may
// let go of its own pointer.
void ShowAds::ShowAd(std::shared_ptr<SuccessEvent> successEvent) {
    queue_->Enqueue([this, successEvent = std::move(successEvent)] { Show(successEvent); });
}

// A loaded primary video is shown at once. Otherwise a new primary video is requested for a later
// call, and the backup is shown now if it is allowed and ready. With neither available, the passed
// event is not stored and the previous one stays in onSuccessEvent.
void ShowAds::Show(const std::shared_ptr<SuccessEvent>& successEvent) {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        // Stored before Show, so the reward finds this caller's event and not that of an earlier
        // video.
        onSuccessEvent = successEvent;
        rewardBasedVideo->Show();
        return;
    }
    RequestRewardBasedVideo();
    BackupAdNetwork& backup = Networks().backup();
    if (backupnetwork && backup.IsReady(kBackupPlacement)) {
        onSuccessEvent = successEvent;
        backup.Show(kBackupPlacement);
    }
}

void ShowAds::Update() {
    if (!duplicate_) queue_->DrainUntilEmpty();
}

void ShowAds::OnDestroy() {
    // The comparison keeps a destroyed copy from emptying the slot of the real manager.
    if (mInstance == this) mInstance = nullptr;
}

/*
 * Serves rewarded videos from the shared house library, wrapping its fetches and the full-screen
 * player in the RewardedAd interface. A caller sets the handlers, loads, waits for the loaded
 * report, then shows. The file path crosses from the worker thread to the main thread in a small
 * locked record, and the player's events go back out through the library's Post.
 */
#include "platform/ads/HousePrimaryNetwork.h"

#include <atomic>
#include <mutex>

#include "platform/Engine.h"
#include "platform/ads/HouseAdLibrary.h"
#include "platform/ads/HouseAdPlayer.h"

namespace platform {

namespace {

// One loadable house video. Its load finishes on a worker thread; what a worker learns is
// kept under a lock until the main thread shows the video.
class HouseRewardedAd : public RewardedAd {
  public:
    HouseRewardedAd(std::shared_ptr<HouseAdLibrary> library, std::string unitId)
        : library_(std::move(library)),
          unitId_(std::move(unitId)),
          loaded_(std::make_shared<Loaded>()) {}

    void SetHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }

    void Load() override {
        // The callback captures the shared record and a copy of the handlers instead of this, so a
        // fetch may end after the ad is destroyed. Handlers set after Load has begun are not seen
        // by that load.
        std::shared_ptr<Loaded> loaded = loaded_;
        Handlers handlers = handlers_;
        library_->FetchNext(unitId_,
                            [loaded, handlers](const std::string& path, const std::string& error) {
                                if (!error.empty()) {
                                    if (handlers.failedToLoad) handlers.failedToLoad(error);
                                    return;
                                }
                                // The path is stored before the report, so IsLoaded is already
                                // true when the loaded handler runs.
                                loaded->Set(path);
                                if (handlers.loaded) handlers.loaded();
                            });
    }

    bool IsLoaded() const override { return !loaded_->Path().empty(); }

    void Show() override {
        const std::string path = loaded_->Path();
        // One object shows one video: a second Show does nothing, even if the first failed to
        // play.
        if (path.empty() || shown_) return;
        shown_ = true;
        // Reports go out on the network's thread, as a real network's do.
        auto post = [library = library_](std::function<void()> report) {
            if (report) library->Post(std::move(report));
        };
        HouseAdPlayer::Events events;
        events.opened = [post, h = handlers_] { post(h.opening); };
        // The reward is posted ahead of the close; closing early posts the close alone.
        events.watched = [post, h = handlers_] {
            post(h.userEarnedReward);
            post(h.closed);
        };
        events.closedEarly = [post, h = handlers_] { post(h.closed); };
        events.failed = [post, h = handlers_, library = library_, path](const std::string& why) {
            library->Forget(path);  // a file that will not play is fetched again next time
            // The handler is tested here because the wrapping lambda is never empty, so the check
            // inside post would let a missing handler through.
            if (h.failedToShow) post([h, why] { h.failedToShow(why); });
        };
        HouseAdPlayer::Open(Engine::Current().scene(), path, std::move(events),
                            library_->pauseWhileShowing);
    }

  private:
    struct Loaded {
        void Set(std::string path) {
            std::lock_guard lock(mutex);
            file = std::move(path);
        }
        // Returns a copy, so the caller can use the path after the lock is released.
        std::string Path() {
            std::lock_guard lock(mutex);
            return file;
        }
        std::mutex mutex;
        std::string file;
    };

    std::shared_ptr<HouseAdLibrary> library_;
    std::string unitId_;
    std::shared_ptr<Loaded> loaded_;
    Handlers handlers_;
    bool shown_ = false;
};

}  // namespace

HousePrimaryNetwork::HousePrimaryNetwork(std::shared_ptr<HouseAdLibrary> library)
    : library_(std::move(library)) {}

void HousePrimaryNetwork::SetPauseAppWhileShowing(bool pause) {
    library_->pauseWhileShowing = pause;
}

void HousePrimaryNetwork::Initialize(Initialized done) {
    // With one adapter and nothing to start, readiness is reported at once, through Post like the
    // other reports.
    library_->Post([done] {
        if (done) done({{kAdapterName, AdapterState::Ready}});
    });
}

std::unique_ptr<RewardedAd> HousePrimaryNetwork::NewRewardedAd(const std::string& unitId) {
    return std::make_unique<HouseRewardedAd>(library_, unitId);
}

}  // namespace platform

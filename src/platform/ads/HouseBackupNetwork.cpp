/*
 * Plays house videos already on disk in turn, and turns the player's events into one ShowResult
 * for the placement. The callback given to Initialize is copied at each Show, so it has to be set
 * first.
 */
#include "platform/ads/HouseBackupNetwork.h"

#include "platform/Engine.h"
#include "platform/ads/HouseAdLibrary.h"
#include "platform/ads/HouseAdPlayer.h"

namespace platform {

HouseBackupNetwork::HouseBackupNetwork(std::shared_ptr<HouseAdLibrary> library)
    : library_(std::move(library)) {}

void HouseBackupNetwork::Initialize(const std::string&, bool, Finished onFinished) {
    onFinished_ = std::move(onFinished);
}

bool HouseBackupNetwork::IsReady(const std::string&) const {
    return !library_->CachedVideos().empty();
}

void HouseBackupNetwork::Show(const std::string& placement) {
    const std::vector<std::string> videos = library_->CachedVideos();
    if (videos.empty()) return;
    // The counter moves on with each show and wraps by the current list size: with three videos, a
    // count of 4 picks index 1.
    const std::string path = videos[next_++ % videos.size()];
    ++shows_;
    // Holds its own copies of library and callback, so a report needs nothing from this object.
    auto report = [library = library_, done = onFinished_, placement](ShowResult result) {
        if (done) library->Post([done, placement, result] { done(placement, result); });
    };
    HouseAdPlayer::Events events;
    events.watched = [report] { report(ShowResult::Finished); };
    events.closedEarly = [report] { report(ShowResult::Skipped); };
    events.failed = [report, library = library_, path](const std::string&) {
        library->Forget(path);
        report(ShowResult::Failed);
    };
    HouseAdPlayer::Open(Engine::Current().scene(), path, std::move(events),
                        library_->pauseWhileShowing);
}

}  // namespace platform

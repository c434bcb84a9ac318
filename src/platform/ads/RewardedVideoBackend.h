#pragma once

#include <functional>

namespace platform {

// One advert network's rewarded videos, as the engine sees it. The game never talks to a
// network directly: it asks the RewardedVideo service, which hands the request to its backend.
class RewardedVideoBackend {
  public:
    // Called at most once per shown video, when the player has watched it to its reward. It
    // may come on any thread, so it must only log and hand work to the main thread.
    using Reward = std::function<void()>;

    virtual ~RewardedVideoBackend() = default;

    // Whether a video is loaded and could be shown now.
    virtual bool IsReady() const = 0;
    // Shows a video if one is ready; otherwise nothing happens and `onReward` never runs.
    virtual void Show(Reward onReward) = 0;
    // Asks the network for a fresh video.
    virtual void Reload() = 0;
};

}  // namespace platform

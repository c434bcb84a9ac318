#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Colored.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonPose.h"
#include "platform/skeleton/SkeletonShapes.h"
#include "platform/skeleton/TrackEntry.h"

namespace platform {

class SkeletonService;

// An animated figure: a rig (SkeletonData) posed by the animation on its track 0.
//
// Animations advance in the engine's Animation phase by scaled game time times this view's
// timeScale, while the view's object is active. An animation set during a frame starts counting
// from the next frame, like a timed sequence's wait: a 0.867 s swing set together with a
// WaitForSeconds(0.867) completes in the same frame as the wait ends.
//
// Completion: a non-looping animation raises its completion once, when it reaches its end, and
// then holds its last pose; a looping one raises it at the end of every loop. Handlers are
// subscribed under a key (usually the subscribing component), so that the usual
// "unsubscribe, then subscribe" leaves exactly one subscription.
class SkeletonView : public Component, public Colored {
  public:
    using CompleteHandler = std::function<void(const TrackEntry&)>;

    SkeletonView() = default;
    explicit SkeletonView(std::shared_ptr<const SkeletonData> data);
    ~SkeletonView() override;

    // --- rig ---
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }
    // Swaps the rig and re-initialises: every track is cleared, the pose returns to the new
    // rig's setup pose and the starting animation (if set and present) plays from its start.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    // Played on (re-)initialisation, like an editor's "starting animation"; empty: none. Set
    // after the view woke up, it still starts at the view's first frame if nothing plays yet.
    std::string startingAnimation;
    bool startingLoop = true;

    // --- animation ---
    // Plays `name` on `track` (0 to kMaxTracks - 1) from its start. An unknown name or track
    // logs a warning and keeps what was playing; returns the new entry or nullptr.
    const TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    void ClearTrack(int track);
    void ClearTracks();
    const TrackEntry* GetCurrent(int track = 0) const;
    // Name and time (within the animation) of track 0; empty and 0 when nothing plays.
    std::string currentAnimationName() const;
    float currentAnimationTime() const;

    float timeScale() const { return timeScale_; }
    // Negative or not-a-number scales stop the animation rather than corrupt its clock.
    void SetTimeScale(float scale) { timeScale_ = scale >= 0 && std::isfinite(scale) ? scale : 0; }
    static constexpr int kMaxTracks = 8;

    // --- completion events ---
    // Adds a subscription under `key`; subscribing twice under one key gives two calls.
    void SubscribeComplete(const void* key, CompleteHandler handler);
    // Removes the latest subscription under `key`; false when there was none.
    bool UnsubscribeComplete(const void* key);
    void UnsubscribeAllComplete(const void* key);
    int completeSubscriptionCount(const void* key) const;

    // --- look ---
    Color color() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }

    // The pose at the current time of every track (track 0 first, later tracks over it).
    SkeletonPose Pose() const;
    // What the renderer draws: the current pose's shapes in world space, tinted by color().
    std::vector<WorldShape> WorldShapes() const;
    // World position of a bone (the view's transform applied), or the view's position when the
    // bone is unknown.
    Vector3 BoneWorldPosition(std::string_view bone) const;

    // Advances every track by `scaledDelta` game seconds (times timeScale) and raises
    // completions. Called by SkeletonService once per frame; tests may call it directly.
    void Advance(double scaledDelta, uint64_t frame);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    struct Subscription {
        uint64_t id;
        const void* key;
        CompleteHandler handler;
    };
    struct Track {
        TrackEntry entry;
        uint64_t setFrame = 0;  // the frame it was set in; it advances from the next
        uint64_t serial = 0;    // tells a replaced entry from its successor
    };

    void Register();
    void Unregister();
    void Initialise();
    void RaiseComplete(const TrackEntry& entry);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::optional<Track>> tracks_;
    std::vector<Subscription> subscriptions_;
    uint64_t nextSubscription_ = 1;
    uint64_t nextSerial_ = 1;
    float timeScale_ = 1;
    Color color_ = Color::White();
    SkeletonService* service_ = nullptr;
};

}  // namespace platform

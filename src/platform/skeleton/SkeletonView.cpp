/*
 * Plays a rig's animations on numbered tracks, reports their ends to subscribers and builds the
 * pose for drawing. SetAnimation fills a track and registers the view with SkeletonService, whose
 * frame loop calls Advance. Advance moves the track clocks and raises completions but poses
 * nothing; Pose, WorldShapes and BoneWorldPosition compute their result from those clocks on each
 * call. Track entries point at animations of the current rig, so swapping the rig clears the
 * tracks.
 */
#include "platform/skeleton/SkeletonView.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/skeleton/SkeletonService.h"

namespace platform {

namespace {
// Keeps float sums of frame times (thirty frames of 1/60 s) from missing an exact end.
constexpr double kEndTolerance = 1e-6;
// A looping animation raises at most this many completions in one frame (a huge time step).
constexpr int kMaxLoopsPerFrame = 64;
}  // namespace

SkeletonView::SkeletonView(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

SkeletonView::~SkeletonView() {
    // The service keeps a plain pointer to this view, so it has to be withdrawn before the memory
    // goes; after OnDestroy has done so, this does nothing.
    Unregister();
}

void SkeletonView::Awake() {
    Register();
    // An animation set before the view woke is kept, because the starting animation plays only
    // when track 0 is empty.
    if (!GetCurrent(0)) Initialise();
}

void SkeletonView::Start() {
    if (!GetCurrent(0)) Initialise();
}

void SkeletonView::OnDestroy() {
    Unregister();
}

void SkeletonView::Register() {
    // With no current engine, service_ stays null, so a later call can still register the view.
    if (service_ || !Engine::HasCurrent()) return;
    service_ = &Engine::Current().Get<SkeletonService>();
    service_->Add(*this);
}

void SkeletonView::Unregister() {
    if (!service_) return;
    service_->Remove(*this);
    service_ = nullptr;
}

void SkeletonView::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    Initialise();
}

void SkeletonView::Initialise() {
    ClearTracks();
    // The name is looked up beforehand so that a rig without the starting animation stays in its
    // setup pose and SetAnimation logs no warning.
    if (data_ && !startingAnimation.empty() && data_->FindAnimation(startingAnimation))
        SetAnimation(0, startingAnimation, startingLoop);
}

const TrackEntry* SkeletonView::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0 || track >= kMaxTracks) {
        Log::Warning("SkeletonView '" + gameObject().name() + "': no track " +
                     std::to_string(track));
        return nullptr;
    }
    const AnimationData* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (!anim) {
        Log::Warning("SkeletonView '" + gameObject().name() + "': no animation '" +
                     std::string(name) + "' in rig '" + (data_ ? data_->name() : "(none)") + "'");
        return nullptr;
    }
    // Setting an animation on a view that has not woken yet still registers it, so that it
    // plays as soon as its object is active.
    Register();
    // Setting track 2 on an empty list also creates empty slots 0 and 1. Growing can move the
    // stored tracks, so entry pointers returned earlier must not be kept across this call.
    if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(track + 1);
    Track next;
    next.entry.trackIndex = track;
    next.entry.animationName = anim->name;
    next.entry.animation = anim;
    next.entry.loop = loop;
    next.entry.duration = anim->duration;
    next.setFrame = Engine::HasCurrent() ? Engine::Current().time().frameCount() : 0;
    next.serial = nextSerial_++;
    tracks_[track] = std::move(next);
    return &tracks_[track]->entry;
}

void SkeletonView::ClearTrack(int track) {
    // The slot is emptied rather than removed, so that higher tracks keep their numbers.
    if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) tracks_[track].reset();
}

void SkeletonView::ClearTracks() {
    tracks_.clear();
}

const TrackEntry* SkeletonView::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size() || !tracks_[track])
        return nullptr;
    return &tracks_[track]->entry;
}

std::string SkeletonView::currentAnimationName() const {
    const TrackEntry* e = GetCurrent(0);
    return e ? e->animationName : std::string();
}

float SkeletonView::currentAnimationTime() const {
    const TrackEntry* e = GetCurrent(0);
    return e ? e->animationTime() : 0.f;
}

void SkeletonView::Advance(double scaledDelta, uint64_t frame) {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (!tracks_[i]) continue;
        Track& track = *tracks_[i];
        // An animation set in this frame starts counting from the next one.
        if (track.setFrame == frame || track.entry.complete) continue;
        TrackEntry& e = track.entry;
        const double before = e.trackTime;
        e.trackTime += scaledDelta * timeScale_;
        const double duration = e.duration;
        int completions = 0;
        if (!e.loop) {
            // The tolerance counts a clock at 0.4999995 as the end of a 0.5 s animation. Once
            // complete is set, later calls skip this track; the clock is not cut back here, since
            // SkeletonPose::Apply clamps the time it is given.
            if (e.trackTime + kEndTolerance >= duration) {
                e.complete = true;
                completions = 1;
            }
        } else {
            // Counts the loop ends crossed in this step: with a duration of 0.5, going from 0.4 to
            // 1.1 gives 0 and 2, so two completions. The tolerance is on both sides so that an end
            // counted slightly early is not counted again in the next frame.
            double loopsBefore = std::floor((before + kEndTolerance) / duration);
            double loopsAfter = std::floor((e.trackTime + kEndTolerance) / duration);
            // Ends above the cap are dropped, not carried over, because the next step counts from
            // the clock as it stands then.
            completions =
                static_cast<int>(std::min<double>(loopsAfter - loopsBefore, kMaxLoopsPerFrame));
        }
        for (int c = 0; c < completions; ++c) {
            // A handler may replace or clear this track: the old entry then raises no more.
            if (!tracks_[i] || tracks_[i]->serial != track.serial) break;
            tracks_[i]->entry.completedLoops += 1;
            // Handlers get a copy, taken after the loop count went up, so the entry they read
            // stays valid even if one of them clears the track.
            TrackEntry finished = tracks_[i]->entry;
            RaiseComplete(finished);
        }
    }
}

void SkeletonView::RaiseComplete(const TrackEntry& entry) {
    // Handlers may subscribe or unsubscribe while the event runs, which would invalidate
    // iterators, so the ids are listed first and each is looked up again. A subscription added by
    // a handler is not in the list and waits for the next completion.
    std::vector<uint64_t> ids;
    ids.reserve(subscriptions_.size());
    for (const auto& s : subscriptions_) ids.push_back(s.id);
    for (uint64_t id : ids) {
        auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                               [id](const Subscription& s) { return s.id == id; });
        // Unsubscribed by an earlier handler of this same event: skipped.
        if (it == subscriptions_.end()) continue;
        CompleteHandler handler = it->handler;  // a handler may unsubscribe itself
        if (handler) handler(entry);
    }
}

void SkeletonView::SubscribeComplete(const void* key, CompleteHandler handler) {
    subscriptions_.push_back({nextSubscription_++, key, std::move(handler)});
}

bool SkeletonView::UnsubscribeComplete(const void* key) {
    for (auto it = subscriptions_.rbegin(); it != subscriptions_.rend(); ++it) {
        if (it->key == key) {
            // The base of a reverse iterator lies one past its element, so it is advanced once to
            // get the forward iterator of the match.
            subscriptions_.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

void SkeletonView::UnsubscribeAllComplete(const void* key) {
    std::erase_if(subscriptions_, [key](const Subscription& s) { return s.key == key; });
}

int SkeletonView::completeSubscriptionCount(const void* key) const {
    return static_cast<int>(std::count_if(subscriptions_.begin(), subscriptions_.end(),
                                          [key](const Subscription& s) { return s.key == key; }));
}

SkeletonPose SkeletonView::Pose() const {
    // Without a rig the pose has no bones or shape colours, so callers must not index into it.
    if (!data_) return {};
    SkeletonPose pose = SkeletonPose::Setup(*data_);
    // Empty tracks add nothing, so with no animation set the result is the setup pose.
    for (const auto& track : tracks_)
        if (track && track->entry.animation)
            pose.Apply(*track->entry.animation, track->entry.animationTime());
    pose.UpdateWorld(*data_);
    return pose;
}

std::vector<WorldShape> SkeletonView::WorldShapes() const {
    if (!data_) return {};
    // The object's transform as an affine map: position, z rotation, x and y scale.
    const Vector3 p = transform().position();
    const Vector3 s = transform().lossyScale();
    const Affine2 placement =
        Affine2::FromParts({p.x, p.y}, transform().eulerAngles().z, {s.x, s.y});
    return PlaceShapes(*data_, Pose(), placement, color_);
}

Vector3 SkeletonView::BoneWorldPosition(std::string_view bone) const {
    int index = data_ ? data_->FindBone(bone) : -1;
    // Covers both a view without a rig and an unknown bone, and keeps -1 from being used as an
    // index below.
    if (index < 0) return transform().position();
    SkeletonPose pose = Pose();
    const Affine2& w = pose.bones[index].world;
    // The bone's origin is its translation in skeleton space; the object's own transform takes it
    // from there into the world.
    return transform().TransformPoint({w.x, w.y, 0});
}

}  // namespace platform

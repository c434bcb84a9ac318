/*
 * Keeps the list of registered views and advances the active ones in the Animation phase.
 * Completion handlers run inside that loop and can add or remove views, so removal during it only
 * nulls the slot, and the nulls are erased once the loop has ended.
 */
#include "platform/skeleton/SkeletonService.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/skeleton/SkeletonView.h"

namespace platform {

void SkeletonService::OnFrame(FramePhase phase, Engine& engine) {
    if (phase != FramePhase::Animation) return;
    const double delta = engine.time().scaledDeltaPrecise();
    const uint64_t frame = engine.time().frameCount();
    ticking_ = true;
    // Index loop: a completion handler may create views (appended, first ticked next frame).
    const size_t count = views_.size();
    for (size_t i = 0; i < count; ++i) {
        SkeletonView* view = views_[i];
        if (view && view->isActiveAndEnabled()) view->Advance(delta, frame);
    }
    ticking_ = false;
    std::erase(views_, nullptr);
}

void SkeletonService::Add(SkeletonView& view) {
    // Adding a view twice keeps its first place, so it is not advanced twice in a frame.
    if (std::find(views_.begin(), views_.end(), &view) == views_.end()) views_.push_back(&view);
}

void SkeletonService::Remove(SkeletonView& view) {
    auto it = std::find(views_.begin(), views_.end(), &view);
    if (it == views_.end()) return;
    if (ticking_)
        *it = nullptr;
    else
        views_.erase(it);
}

size_t SkeletonService::viewCount() const {
    // Slots nulled during the loop are not counted.
    return static_cast<size_t>(std::count_if(views_.begin(), views_.end(),
                                             [](const SkeletonView* v) { return v != nullptr; }));
}

}  // namespace platform

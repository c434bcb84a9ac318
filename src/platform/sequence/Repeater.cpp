/*
 * Counts each repeat down by scaled frame time and runs its action when the time is used up. Stop
 * and a dead owner only set a flag; Tick erases flagged entries after its loop, so indices stay
 * valid while actions start or stop repeats.
 */
#include "platform/sequence/Repeater.h"

#include <algorithm>
#include <utility>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {
// The same tolerance as timed waits: 180 frames of 1/60 s make 3 s.
constexpr double kTolerance = 1e-6;
}  // namespace

Repeater::Handle Repeater::Start(Component& owner, std::function<void()> action, double firstDelay,
                                 double interval) {
    if (!action) return {};
    const uint64_t frame = Engine::Current().time().frameCount();
    // The entry keeps the owner's object id, not a pointer, so Tick can still ask about an object
    // that is gone.
    entries_.push_back(
        {nextId_, owner.gameObject().id(), std::move(action), firstDelay, interval, frame});
    return {nextId_++};
}

void Repeater::Stop(Handle handle) {
    for (Entry& e : entries_)
        if (e.id == handle.id) e.stopped = true;
}

bool Repeater::IsRunning(Handle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

int Repeater::RunningCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void Repeater::OnFrame(FramePhase phase, Engine& engine) {
    if (phase == FramePhase::Tweens) Tick(engine);
}

void Repeater::Tick(Engine& engine) {
    const uint64_t frame = engine.time().frameCount();
    const double delta = engine.time().scaledDeltaPrecise();
    // By index: an action may start new repeats, which wait for the next frame anyway.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].stopped || entries_[i].startFrame >= frame) continue;
        if (!engine.scene().IsAlive(entries_[i].ownerObject)) {
            entries_[i].stopped = true;
            continue;
        }
        entries_[i].untilDue -= delta;
        if (entries_[i].untilDue > kTolerance) continue;
        // The overshoot is carried over, so repeats do not drift: due at -0.01 with interval 1
        // gives 0.99. After a long frame the missed runs follow one per frame. This is set before
        // the action runs, since entries_ may reallocate during it.
        entries_[i].untilDue = std::max(0.0, entries_[i].interval) + entries_[i].untilDue;
        std::function<void()> action = entries_[i].action;  // the entry may move meanwhile
        action();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

}  // namespace platform

/*
 * Advances tweens kept in numbered slots, visited in creation order through order_. A tick takes a
 * tween through its delay, lets Begin capture the start value, adds the time and has Apply write
 * the eased value to the target; Finish handles the last step and its callbacks. Callbacks can
 * add, kill or restart tweens in the middle of this, so Drop only marks a record dead and bumps
 * its generation, which cuts off old handles. Compact frees the slot for reuse once depth_ is back
 * to 0.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {
// The same tolerance as timed sequences, so that 45 frames of 1/60 s make 0.75 s.
constexpr double kEpsilon = 1e-6;

// With 3 yoyo loops, loopsDone 0 and 2 run forward and 1 runs back, so the tween ends at `to`;
// with 2 loops it ends at `from`.
bool IsBackward(const TweenState& s) {
    return s.loopType == LoopType::Yoyo && s.loopsDone % 2 == 1;
}
}  // namespace

void TweenEngine::OnFrame(FramePhase phase, Engine& engine) {
    if (phase == FramePhase::Tweens) Tick(engine.time().scaledDeltaPrecise(), engine.scene());
}

void TweenEngine::Tick(double scaledDelta, const Scene& scene) {
    // While depth_ is above 0 Compact does nothing, so the indexes into order_ hold even if a
    // callback kills tweens.
    ++depth_;
    // Tweens added while this runs are beyond `count`: they start next frame.
    size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& s = slots_[order_[i]];
        if (!s.alive) continue;
        if (s.objectId != 0 && !scene.IsAlive(s.objectId)) {
            Drop(s);
            continue;
        }
        if (!s.playing || s.complete) continue;
        Advance(s, scaledDelta * s.timeScale);
    }
    --depth_;
    Compact();
}

Tween TweenEngine::Add(TweenState state) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenState& s = slots_[slot];
    // The slot's own generation must survive the move below, or the incoming number could match a
    // handle to an earlier tween in this slot.
    uint32_t generation = s.generation;
    s = std::move(state);
    s.generation = generation;
    s.alive = true;
    s.delayLeft = s.delay;
    order_.push_back(slot);
    return Tween(slot, generation);
}

TweenState* TweenEngine::Resolve(uint32_t slot, uint32_t generation) {
    if (slot >= slots_.size()) return nullptr;
    TweenState& s = slots_[slot];
    return s.alive && s.generation == generation ? &s : nullptr;
}

// Tick is handed its scene, but kill, complete and restart are not, so this asks the current
// engine. Without one, a tween bound to an object counts as dead.
bool TweenEngine::TargetAlive(const TweenState& s) const {
    if (s.objectId == 0) return true;
    return Engine::HasCurrent() && Engine::Current().scene().IsAlive(s.objectId);
}

void TweenEngine::Advance(TweenState& s, double dt) {
    if (s.delayLeft > 0) {
        s.delayLeft -= dt;
        if (s.delayLeft > kEpsilon) return;
        // With 0.01 s of delay left and a step of 0.016 s, the tween itself advances by 0.006 s in
        // this frame.
        dt = std::max(0.0, -s.delayLeft);  // what is left of this frame after the delay
        s.delayLeft = 0;
    }
    if (!s.started) Begin(s);
    s.elapsed += dt;
    // One long step can pass several loops: an endless tween with duration 0.5 and elapsed 1.2
    // gains 2 in loopsDone and keeps 0.2. Only the final position is applied.
    while (s.elapsed >= s.duration - kEpsilon) {
        if (s.loops >= 0 && s.loopsDone + 1 >= s.loops) {
            Finish(s);
            return;
        }
        ++s.loopsDone;
        if (s.duration <= kEpsilon) {  // an endless loop of no length: once per frame
            s.elapsed = 0;
            break;
        }
        s.elapsed -= s.duration;
    }
    Apply(s, s.duration > kEpsilon ? s.elapsed / s.duration : 1.0, IsBackward(s));
    Call(s, s.onUpdate);
}

void TweenEngine::Begin(TweenState& s) {
    // Restart leaves started set, so the start value is captured once and later runs replay from
    // it unless SetFrom replaces it.
    s.started = true;
    if (s.explicitFrom) return;
    switch (s.kind) {
        case TweenKind::Position:
            s.from = TweenValue::Of(s.transform->position());
            break;
        case TweenKind::LocalPosition:
            s.from = TweenValue::Of(s.transform->localPosition());
            break;
        case TweenKind::Scale:
            s.from = TweenValue::Of(s.transform->localScale());
            break;
        case TweenKind::Fade:
            s.from = TweenValue::Of(s.colored->color().a);
            break;
        case TweenKind::Tint:
            s.from = TweenValue::Of(s.colored->color());
            break;
        case TweenKind::Float:
            s.from = TweenValue::Of(s.getFloat ? s.getFloat() : 0.f);
            break;
        case TweenKind::Vector:
            s.from = TweenValue::Of(s.getVector ? s.getVector() : Vector3{});
            break;
        case TweenKind::Path:
            break;
    }
    s.hasFrom = true;
}

void TweenEngine::Apply(TweenState& s, double progress, bool backward) {
    float t = static_cast<float>(backward ? 1.0 - progress : progress);
    float e = s.curve ? s.curve->Evaluate(t) : EaseValue(s.ease, t);
    TweenValue v = TweenValue::Lerp(s.from, s.to, e);
    switch (s.kind) {
        case TweenKind::Position:
            s.transform->SetPosition(v.vector());
            break;
        case TweenKind::LocalPosition:
            s.transform->SetLocalPosition(v.vector());
            break;
        case TweenKind::Scale:
            s.transform->SetLocalScale(v.vector());
            break;
        case TweenKind::Fade: {
            // The colour is read again at each step, so changes made elsewhere to r, g and b
            // during a fade are kept.
            Color c = s.colored->color();
            c.a = v.x;
            s.colored->SetColor(c);
            break;
        }
        case TweenKind::Tint:
            s.colored->SetColor(v.color());
            break;
        case TweenKind::Float:
            if (s.setFloat) s.setFloat(v.x);
            break;
        case TweenKind::Vector:
            if (s.setVector) s.setVector(v.vector());
            break;
        case TweenKind::Path:
            // Eased progress goes straight to the path; from and to play no part, and PointAt's
            // clamp flattens an overshooting ease.
            if (s.path && !s.path->empty()) s.transform->SetPosition(s.path->PointAt(e));
            break;
    }
}

void TweenEngine::Finish(TweenState& s) {
    // The record is final before the callbacks run, so they see a completed tween and a Restart
    // made inside them is not overwritten.
    s.elapsed = s.duration;
    s.complete = true;
    s.playing = false;
    Apply(s, 1.0, IsBackward(s));
    // A tween killed by its own OnUpdate stops here, without OnComplete.
    if (!Call(s, s.onUpdate)) return;
    if (!Call(s, s.onComplete)) return;
    // An OnComplete may have restarted its own tween; then it lives on.
    if (s.complete && s.autoKill) Drop(s);
}

bool TweenEngine::Call(TweenState& s, const std::function<void()>& action) {
    if (!action) return true;
    uint32_t generation = s.generation;
    // The raised depth keeps the record in place if the callback kills its own tween. Otherwise
    // Compact could reset the record and destroy the function while it runs.
    ++depth_;
    action();
    --depth_;
    return s.alive && s.generation == generation;
}

void TweenEngine::Kill(TweenState& s, bool complete) {
    uint32_t generation = s.generation;
    if (complete) Complete(s);
    // With auto-kill off, or after a restart in OnComplete, the tween outlives Complete and is
    // dropped here. If Complete already dropped it, the check fails.
    if (s.alive && s.generation == generation) Drop(s);
    Compact();
}

void TweenEngine::Complete(TweenState& s) {
    if (s.complete) return;
    if (!TargetAlive(s)) {
        Drop(s);
    } else {
        // Jumps to the last run so that a yoyo ends on the proper side. An endless tween has no
        // last run and finishes its current one.
        if (s.loops > 0) s.loopsDone = s.loops - 1;
        // A yoyo or a curve can end at or near `from`, so the start value is needed even if no
        // frame has run.
        if (!s.started) Begin(s);
        s.delayLeft = 0;
        Finish(s);
    }
    Compact();
}

void TweenEngine::Restart(TweenState& s) {
    if (!TargetAlive(s)) {
        Drop(s);
        Compact();
        return;
    }
    s.loopsDone = 0;
    s.elapsed = 0;
    s.delayLeft = s.delay;
    s.complete = false;
    s.playing = true;
    // Before the first start, without a given value, `from` has not been captured, and applying it
    // would move the target to a value nobody chose.
    if (s.started || s.explicitFrom) Apply(s, 0.0, false);
}

void TweenEngine::Drop(TweenState& s) {
    if (!s.alive) return;
    s.alive = false;
    // The counter skips 0 when it wraps, because a handle with generation 0 names no tween.
    if (++s.generation == 0) s.generation = 1;
    dirty_ = true;
}

void TweenEngine::Compact() {
    // When releases must wait, dirty_ stays set, so a later call at depth 0 does the work.
    if (depth_ > 0 || !dirty_) return;
    dirty_ = false;
    auto released = [this](uint32_t slot) {
        TweenState& s = slots_[slot];
        if (s.alive) return false;
        uint32_t generation = s.generation;
        // Assigning an empty record lets go of the callbacks and what they captured; the
        // generation is put back so that old handles stay dead.
        s = TweenState{};
        s.generation = generation;
        free_.push_back(slot);
        return true;
    };
    order_.erase(std::remove_if(order_.begin(), order_.end(), released), order_.end());
}

template <class Match, class Action>
int TweenEngine::ForEachMatching(Match match, Action action) {
    int found = 0;
    // Holding back Compact lets action kill tweens without shifting order_. Tweens that callbacks
    // add lie beyond count and are neither matched nor counted.
    ++depth_;
    size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& s = slots_[order_[i]];
        if (!s.alive || !match(s)) continue;
        ++found;
        action(s);
    }
    --depth_;
    Compact();
    return found;
}

int TweenEngine::KillTarget(const void* key, bool complete) {
    return ForEachMatching([key](const TweenState& s) { return !key || s.key == key; },
                           [&](TweenState& s) { Kill(s, complete); });
}

int TweenEngine::KillById(std::string_view id, bool complete) {
    return ForEachMatching([id](const TweenState& s) { return s.id == id; },
                           [&](TweenState& s) { Kill(s, complete); });
}

int TweenEngine::KillAll(bool complete) {
    return KillTarget(nullptr, complete);
}

int TweenEngine::RestartMatching(const void* key, std::string_view id) {
    return ForEachMatching(
        [key, id](const TweenState& s) { return (!key || s.key == key) && s.id == id; },
        [&](TweenState& s) { Restart(s); });
}

int TweenEngine::CountFor(const void* key) const {
    return static_cast<int>(std::count_if(order_.begin(), order_.end(), [&](uint32_t slot) {
        const TweenState& s = slots_[slot];
        // Dropped slots stay in order_ until Compact runs, hence the alive test.
        return s.alive && (!key || s.key == key);
    }));
}

int TweenEngine::Count() const {
    return CountFor(nullptr);
}

}  // namespace platform

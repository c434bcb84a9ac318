/*
 * Implements the handle as a slot and a generation that are looked up afresh on every call. State
 * has the current engine's TweenEngine resolve the pair and yields null once the tween is gone;
 * setters then do nothing but return the handle for chaining, and queries answer false or 0.
 * Setters write straight into the record, while restart, kill and completion go through the
 * engine, which orders the callbacks and the release of slots.
 */
#include "platform/tween/Tween.h"

#include "platform/Engine.h"
#include "platform/tween/TweenEngine.h"

namespace platform {

TweenEngine* Tween::Runner() const {
    if (generation_ == 0 || !Engine::HasCurrent()) return nullptr;
    return Engine::Current().Find<TweenEngine>();
}

TweenState* Tween::State() const {
    TweenEngine* engine = Runner();
    return engine ? engine->Resolve(slot_, generation_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* s = State()) {
        s->ease = ease;
        // A curve takes precedence when progress is applied, so it has to go before the named ease
        // can take effect.
        s->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(Curve curve) {
    if (auto* s = State()) s->curve = std::make_shared<const Curve>(std::move(curve));
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* s = State()) {
        s->delay = seconds > 0 ? seconds : 0;
        // A tween that has already started keeps its current wait; the new delay counts from the
        // next Restart.
        if (!s->started) s->delayLeft = s->delay;
    }
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    if (auto* s = State()) s->timeScale = scale > 0 ? scale : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* s = State()) {
        // Any negative count becomes -1 and 0 becomes 1, so -5 runs forever and 0 runs once.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto* s = State()) s->id = std::move(id);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* s = State()) s->autoKill = autoKill;
    return *this;
}

namespace {
void GiveFrom(TweenState& s, const TweenValue& v) {
    s.from = v;
    // explicitFrom makes the engine skip reading the target when the tween starts.
    s.hasFrom = s.explicitFrom = true;
}
}  // namespace

Tween& Tween::SetFrom(float value) {
    if (auto* s = State()) GiveFrom(*s, TweenValue::Of(value));
    return *this;
}

Tween& Tween::SetFrom(const Vector3& value) {
    if (auto* s = State()) GiveFrom(*s, TweenValue::Of(value));
    return *this;
}

Tween& Tween::SetFrom(const Color& value) {
    if (auto* s = State()) GiveFrom(*s, TweenValue::Of(value));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (auto* s = State()) s->onComplete = std::move(action);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    if (auto* s = State()) s->onUpdate = std::move(action);
    return *this;
}

Tween& Tween::Pause() {
    if (auto* s = State()) s->playing = false;
    return *this;
}

Tween& Tween::Play() {
    // A completed tween is not resumed here; Restart is the call that clears complete.
    if (auto* s = State(); s && !s->complete) s->playing = true;
    return *this;
}

Tween& Tween::Restart() {
    if (auto* s = State()) Runner()->Restart(*s);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto* s = State()) Runner()->Kill(*s, complete);
}

void Tween::Complete() {
    if (auto* s = State()) Runner()->Complete(*s);
}

bool Tween::IsActive() const {
    return State() != nullptr;
}

bool Tween::IsPlaying() const {
    auto* s = State();
    // This is also true during the delay, because playing is set before the tween starts.
    return s && s->playing && !s->complete;
}

bool Tween::IsComplete() const {
    auto* s = State();
    return s && s->complete;
}

float Tween::Elapsed() const {
    auto* s = State();
    return s ? static_cast<float>(s->elapsed) : 0.f;
}

float Tween::Duration() const {
    auto* s = State();
    return s ? static_cast<float>(s->duration) : 0.f;
}

}  // namespace platform

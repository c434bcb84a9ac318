/*
 * Turns each tween request into a TweenState and hands it to the current engine's TweenEngine,
 * which runs it. The makers share one path: Make fills in the kind, target and duration, the maker
 * adds what the tween acts on and where it ends, and Add returns the handle. Kills, restarts and
 * counts go to the same engine, by target key, by id or for all tweens.
 */
#include "platform/tween/Tweens.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/tween/TweenEngine.h"

namespace platform {
namespace {

// Looked up on each call rather than kept, so a request goes to whichever engine is current at
// that moment.
TweenEngine& Runner() {
    return Engine::Current().Get<TweenEngine>();
}

// Takes only the key and object id from the target; the caller must still set the pointer or
// callbacks that the kind works through before Add.
TweenState Make(TweenKind kind, const TweenTarget& target, float duration) {
    TweenState s;
    s.kind = kind;
    s.key = target.key;
    s.objectId = target.objectId;
    // A negative duration becomes 0, and so does NaN, because NaN > 0 is false.
    s.duration = duration > 0 ? duration : 0;
    return s;
}

Tween AddTransform(TweenKind kind, Transform& transform, const Vector3& to, float duration) {
    TweenState s = Make(kind, TweenTarget::Of(transform), duration);
    s.transform = &transform;
    s.to = TweenValue::Of(to);
    return Runner().Add(std::move(s));
}

}  // namespace

Tween Tweens::Move(Transform& transform, const Vector3& to, float duration) {
    return AddTransform(TweenKind::Position, transform, to, duration);
}

Tween Tweens::LocalMove(Transform& transform, const Vector3& to, float duration) {
    return AddTransform(TweenKind::LocalPosition, transform, to, duration);
}

Tween Tweens::Scale(Transform& transform, const Vector3& to, float duration) {
    return AddTransform(TweenKind::Scale, transform, to, duration);
}

Tween Tweens::Scale(Transform& transform, float to, float duration) {
    return Scale(transform, Vector3{to, to, to}, duration);
}

Tween Tweens::Fade(Colored& target, float alpha, float duration) {
    TweenState s = Make(TweenKind::Fade, TweenTarget::Of(target), duration);
    s.colored = &target;
    s.to = TweenValue::Of(alpha);
    return Runner().Add(std::move(s));
}

Tween Tweens::Tint(Colored& target, const Color& to, float duration) {
    TweenState s = Make(TweenKind::Tint, TweenTarget::Of(target), duration);
    s.colored = &target;
    s.to = TweenValue::Of(to);
    return Runner().Add(std::move(s));
}

Tween Tweens::Path(Transform& transform, std::vector<Vector3> points, float duration,
                   int resolution) {
    TweenState s = Make(TweenKind::Path, TweenTarget::Of(transform), duration);
    s.transform = &transform;
    // The path takes over the points and is shared as const, so copies of the state refer to one
    // curve. `to` stays unset, as the points already say where the tween ends.
    s.path = std::make_shared<const CatmullRomPath>(std::move(points), resolution);
    return Runner().Add(std::move(s));
}

// The value is reached only through the two callbacks; `target` serves just to find the tween and
// to end it.
Tween Tweens::AddFloat(TweenTarget target, std::function<float()> getter,
                       std::function<void(float)> setter, float to, float duration) {
    TweenState s = Make(TweenKind::Float, target, duration);
    s.getFloat = std::move(getter);
    s.setFloat = std::move(setter);
    s.to = TweenValue::Of(to);
    return Runner().Add(std::move(s));
}

Tween Tweens::AddVector(TweenTarget target, std::function<Vector3()> getter,
                        std::function<void(const Vector3&)> setter, const Vector3& to,
                        float duration) {
    TweenState s = Make(TweenKind::Vector, target, duration);
    s.getVector = std::move(getter);
    s.setVector = std::move(setter);
    s.to = TweenValue::Of(to);
    return Runner().Add(std::move(s));
}

int Tweens::KillKey(const void* key, bool complete) {
    if (!key) return 0;
    return Runner().KillTarget(key, complete);
}

int Tweens::KillById(std::string_view id, bool complete) {
    return Runner().KillById(id, complete);
}

int Tweens::KillAll(bool complete) {
    return Runner().KillAll(complete);
}

int Tweens::RestartKey(const void* key, std::string_view id) {
    // Null must stop here: RestartById passes a null key to the same call to select by id alone,
    // so a null let through would not be limited to one target.
    if (!key) return 0;
    return Runner().RestartMatching(key, id);
}

int Tweens::RestartById(std::string_view id) {
    return Runner().RestartMatching(nullptr, id);
}

int Tweens::CountKey(const void* key) {
    if (!key) return 0;
    return Runner().CountFor(key);
}

int Tweens::Count() {
    return Runner().Count();
}

}  // namespace platform

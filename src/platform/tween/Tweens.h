#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Colored.h"
#include "platform/Vector3.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTarget.h"

namespace platform {

// Tweens of the current engine, as game code writes them:
//
//   Tweens::Move(hero.transform(), hole.position(), d / 3.5f).SetEase(Ease::Linear);
//   Tweens::Fade(fadeScreen, 1, 0.45f).SetEase(Ease::InBack).OnComplete([this] { ... });
//   Tweens::Kill(hero.transform());
//
// Every tween starts playing at once with the default ease (OutQuad), runs on scaled game
// time and kills itself when it completes. Its start value is the target's value when it
// starts (after its delay) unless SetFrom gives one. The target is the object passed first:
// kills and restarts find tweens by it, and the tween dies with its scene object.
class Tweens {
  public:
    // World position.
    static Tween Move(Transform& transform, const Vector3& to, float duration);
    static Tween LocalMove(Transform& transform, const Vector3& to, float duration);
    // Local scale.
    static Tween Scale(Transform& transform, const Vector3& to, float duration);
    static Tween Scale(Transform& transform, float to, float duration);
    // Alpha only; the colour's other channels are left as they are each frame.
    static Tween Fade(Colored& target, float alpha, float duration);
    static Tween Tint(Colored& target, const Color& to, float duration);
    // World position along a Catmull-Rom path through `points` (full 3D), at steady speed for
    // a linear ease; `resolution` samples per piece measure its length. The path begins at
    // its first point: pass the current position first to start from where the object is.
    static Tween Path(Transform& transform, std::vector<Vector3> points, float duration,
                      int resolution = 10);

    // Any value reached through a getter and a setter (a rectangle's size, a slider's value).
    // `target` is what kills find it by and whose object's end ends it; a target that is no
    // scene object, component or transform is never ended for you: kill its tweens before
    // it goes.
    template <class Target>
    static Tween To(const Target& target, std::function<float()> getter,
                    std::function<void(float)> setter, float to, float duration) {
        return AddFloat(TweenTarget::Of(target), std::move(getter), std::move(setter), to,
                        duration);
    }
    template <class Target>
    static Tween To(const Target& target, std::function<Vector3()> getter,
                    std::function<void(const Vector3&)> setter, const Vector3& to, float duration) {
        return AddVector(TweenTarget::Of(target), std::move(getter), std::move(setter), to,
                         duration);
    }

    // Stops every tween of `target` (for a transform: its moves, scales and paths); with
    // `complete`, each first jumps to its end and runs OnComplete. Returns how many.
    template <class Target>
    static int Kill(const Target& target, bool complete = false) {
        return KillKey(TweenTarget::Of(target).key, complete);
    }
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);

    // Restarts from the beginning the tweens of `target` that carry `id` (prepared tweens:
    // SetId, SetAutoKill(false), Pause). Returns how many.
    template <class Target>
    static int Restart(const Target& target, std::string_view id) {
        return RestartKey(TweenTarget::Of(target).key, id);
    }
    static int RestartById(std::string_view id);

    template <class Target>
    static bool IsTweening(const Target& target) {
        return CountKey(TweenTarget::Of(target).key) > 0;
    }
    // Live tweens, prepared and finished-but-kept ones included.
    static int Count();

  private:
    static Tween AddFloat(TweenTarget target, std::function<float()> getter,
                          std::function<void(float)> setter, float to, float duration);
    static Tween AddVector(TweenTarget target, std::function<Vector3()> getter,
                           std::function<void(const Vector3&)> setter, const Vector3& to,
                           float duration);
    static int KillKey(const void* key, bool complete);
    static int RestartKey(const void* key, std::string_view id);
    static int CountKey(const void* key);
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Colored.h"
#include "platform/Vector3.h"
#include "platform/scene/Transform.h"
#include "platform/tween/CatmullRomPath.h"
#include "platform/tween/Curve.h"
#include "platform/tween/Ease.h"

namespace platform {

enum class LoopType {
    Restart,  // every loop runs from the start to the end
    Yoyo,     // loops alternate forwards and back
};

// What a tween changes.
enum class TweenKind { Position, LocalPosition, Scale, Fade, Tint, Float, Vector, Path };

// Up to four channels of a tweened value: xyz of a vector, rgba of a colour, x of a float.
struct TweenValue {
    float x = 0, y = 0, z = 0, w = 0;

    static TweenValue Of(float v) { return {v, 0, 0, 0}; }
    static TweenValue Of(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
    static TweenValue Of(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    Vector3 vector() const { return {x, y, z}; }
    Color color() const { return {x, y, z, w}; }

    // Exactly `to` at 1 and exactly `from` at 0, whatever the rounding in between.
    static TweenValue Lerp(const TweenValue& from, const TweenValue& to, float e) {
        if (e == 1) return to;
        if (e == 0) return from;
        return {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e,
                from.z + (to.z - from.z) * e, from.w + (to.w - from.w) * e};
    }
};

// The engine's record of one tween. Game code holds a Tween handle, never this.
struct TweenState {
    uint32_t generation = 1;  // bumped on kill, so stale handles name nothing
    bool alive = false;

    TweenKind kind = TweenKind::Position;
    const void* key = nullptr;
    uint64_t objectId = 0;
    Transform* transform = nullptr;
    Colored* colored = nullptr;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vector3()> getVector;
    std::function<void(const Vector3&)> setVector;
    std::shared_ptr<const CatmullRomPath> path;

    TweenValue from, to;
    bool hasFrom = false;       // captured at the start, or given
    bool explicitFrom = false;  // given: never captured

    double duration = 0;
    double delay = 0;
    double delayLeft = 0;
    double elapsed = 0;  // within the current loop
    float timeScale = 1;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<const Curve> curve;
    int loops = 1;  // -1: forever
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;

    bool autoKill = true;
    bool playing = true;
    bool started = false;
    bool complete = false;

    std::string id;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

}  // namespace platform

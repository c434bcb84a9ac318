#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/Vector3.h"
#include "platform/tween/Curve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenState.h"

namespace platform {

class TweenEngine;

// A handle to a running or prepared tween of the current engine. Handles are cheap values:
// keep one to stop or restart the tween later. Once the tween is killed (by itself on
// completion, by a kill, or because its target's object was destroyed) the handle names
// nothing and every call on it does nothing.
//
//   Tweens::Move(hero.transform(), hole, d / 3.5f).SetEase(Ease::Linear).OnComplete([&] {...});
//
// Settings apply at once; set them in the frame the tween is made, before it first advances.
class Tween {
  public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetEase(Curve curve);
    // Seconds of game time before the tween starts; its start value is taken when it starts.
    Tween& SetDelay(float seconds);
    // The tween's own speed on top of the game's time scale (0.25: four times slower).
    Tween& SetTimeScale(float scale);
    // Total number of runs (1: once, -1: forever).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(std::string id);
    // Off: the tween stays when it completes, so it can be restarted (prepared tweens).
    Tween& SetAutoKill(bool autoKill);
    // A fixed start value instead of the target's value when the tween starts.
    Tween& SetFrom(float value);
    Tween& SetFrom(const Vector3& value);
    Tween& SetFrom(const Color& value);
    // Runs once, in the frame the tween reaches its end, after its last update.
    Tween& OnComplete(std::function<void()> action);
    // Runs every frame the tween changes its target, after the change.
    Tween& OnUpdate(std::function<void()> action);

    Tween& Pause();
    Tween& Play();
    // From the beginning, delay included; a known start value is applied at once.
    Tween& Restart();
    // Stops the tween; with `complete`, first puts the target at the end and runs OnComplete.
    void Kill(bool complete = false);
    // Puts the target at the end and runs OnComplete (kills it unless auto-kill is off).
    void Complete();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Elapsed() const;
    float Duration() const;
    explicit operator bool() const { return IsActive(); }

  private:
    friend class TweenEngine;
    Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    TweenState* State() const;
    TweenEngine* Runner() const;

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0: names no tween
};

}  // namespace platform

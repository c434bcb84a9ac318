#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/Service.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenState.h"

namespace platform {

class Scene;

// Runs every tween of one engine, in the Tweens phase of each frame (after component updates
// and timed sequences), on scaled game time. Game code uses the Tweens functions; this is the
// machinery under them.
//
// Timing: a tween made before the Tweens phase of a frame (in Update, Start, a sequence)
// advances in that same frame, so a tween of d seconds ends exactly d seconds of frames
// later, one frame before a sequence that started with it and waits d seconds resumes: the
// sequence then finds the tween done. A tween made during the Tweens phase (in another
// tween's OnComplete) or after it starts in the next frame, so chained tweens add up to their
// total duration. Tweens advance in creation order; the later of two tweens on the same value
// wins.
//
// A tween whose target's scene object is destroyed is killed before it would next touch it,
// without its OnComplete. Tweens keep running on deactivated objects.
class TweenEngine : public Service {
  public:
    void OnFrame(FramePhase phase, Engine& engine) override;
    void Tick(double scaledDelta, const Scene& scene);

    Tween Add(TweenState state);
    TweenState* Resolve(uint32_t slot, uint32_t generation);

    void Kill(TweenState& state, bool complete);
    void Complete(TweenState& state);
    void Restart(TweenState& state);

    // Each returns how many tweens it found. A null key matches every target.
    int KillTarget(const void* key, bool complete);
    int KillById(std::string_view id, bool complete);
    int KillAll(bool complete);
    int RestartMatching(const void* key, std::string_view id);
    int CountFor(const void* key) const;
    int Count() const;

  private:
    template <class Match, class Action>
    int ForEachMatching(Match match, Action action);
    bool TargetAlive(const TweenState& s) const;
    void Advance(TweenState& s, double dt);
    void Begin(TweenState& s);
    void Apply(TweenState& s, double progress, bool backward);
    void Finish(TweenState& s);
    // Runs a callback of `s`; returns whether `s` is still the same live tween afterwards.
    bool Call(TweenState& s, const std::function<void()>& action);
    void Drop(TweenState& s);
    void Compact();

    std::deque<TweenState> slots_;  // a deque: records stay put while callbacks add tweens
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;  // live and dropped slots, in creation order
    int depth_ = 0;                // inside a tick or a callback: releases wait
    bool dirty_ = false;
};

}  // namespace platform

#pragma once

#include <string>

namespace platform {

struct AnimationData;

// The animation playing on one track of a skeleton view. Completion handlers receive it, so
// that they can tell which animation finished (entry.animationName == "blue_attack").
struct TrackEntry {
    int trackIndex = 0;
    std::string animationName;
    const AnimationData* animation = nullptr;
    bool loop = false;
    float duration = 0;      // the animation's length at time scale 1
    double trackTime = 0;    // seconds played since it was set, scaled by the view's time scale
    int completedLoops = 0;  // completions raised so far
    bool complete = false;   // a non-looping entry has reached its end and holds the last pose

    // The time within the animation: wrapped when looping, held at the end otherwise.
    float animationTime() const;
};

}  // namespace platform

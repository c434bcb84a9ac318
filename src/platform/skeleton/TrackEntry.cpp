/*
 * Converts the time played into a position within the animation; a duration of zero or less gives
 * 0.
 */
#include "platform/skeleton/TrackEntry.h"

#include <cmath>

namespace platform {

float TrackEntry::animationTime() const {
    if (duration <= 0) return 0;
    if (!loop) return trackTime >= duration ? duration : static_cast<float>(trackTime);
    return static_cast<float>(std::fmod(trackTime, static_cast<double>(duration)));
}

}  // namespace platform

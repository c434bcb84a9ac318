#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"

namespace platform {

// What a source asks the backend to play.
struct AudioPlay {
    uint64_t source = 0;     // the source's id
    std::string sourceName;  // its object's name, for logs and tests
    AudioClipPtr clip;
    float volume = 1;       // the source's volume at the start
    float volumeScale = 1;  // one-shots: the extra factor given to PlayOneShot
    bool loop = false;
    bool oneShot = false;  // overlaps the source's other sounds instead of replacing its clip
    bool muted = false;
    uint64_t frame = 0;
    double time = 0;  // unscaled seconds since the engine started
};

// The sound device. The headless backend records; a desktop or web backend (OpenAL) plays.
// A source has one main voice (Play: replaces whatever it played) and any number of one-shot
// voices that overlap it; Stop ends them all.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void Play(const AudioPlay& play) = 0;
    virtual void Stop(uint64_t source, double time) = 0;
    // Sets the gain of every voice of the source (one-shots keep their own factor).
    virtual void SetVolume(uint64_t source, float volume) = 0;
    virtual void SetMute(uint64_t source, bool muted) = 0;
    virtual bool IsPlaying(uint64_t source, double time) const = 0;
    // A source went away: free what it held.
    virtual void Release(uint64_t source) = 0;
    // Once per frame, for backends that have to reclaim finished voices.
    virtual void Update(double time) { (void)time; }
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace platform {

// A sound device opened late: a browser lets a page make sound only after the player has
// touched it, and opening the device costs a start-up a good part of its time. Until Open(),
// looping sounds (the music) are kept with their volume and mute; one-shots are let go, as
// nobody could have heard them. Open() only makes the device, inside the player's touch; the
// kept loops start at the next call after it (the next frame), so that the touch itself stays
// quick (a tune may first have to be synthesised, and a browser that waits too long on a touch
// drops the click that would follow it). After that everything goes straight to the device.
class DeferredAudio : public AudioBackend {
  public:
    using Factory = std::function<std::unique_ptr<AudioBackend>()>;

    explicit DeferredAudio(Factory factory) : factory_(std::move(factory)) {}

    // Makes the device (once); the loops playing by now start at the next call.
    void Open();
    bool opened() const { return device_ != nullptr; }

    void Play(const AudioPlay& play) override;
    void Stop(uint64_t source, double time) override;
    void SetVolume(uint64_t source, float volume) override;
    void SetMute(uint64_t source, bool muted) override;
    bool IsPlaying(uint64_t source, double time) const override;
    void Release(uint64_t source) override;
    void Update(double time) override;

  private:
    void StartKeptLoops();

    Factory factory_;
    std::unique_ptr<AudioBackend> device_;
    std::map<uint64_t, AudioPlay> loops_;  // what each source loops, while there is no device
};

}  // namespace platform

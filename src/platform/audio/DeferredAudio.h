#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace platform {

// A sound device opened late: a browser lets a page make sound only after the player has
// touched it, and opening the device costs a start-up a good part of its time. Until Open(),
// looping sounds (the music) are kept with their volume and mute and start when the device
// opens; one-shots are let go, as nobody could have heard them. After Open() everything goes
// straight to the device.
class DeferredAudio : public AudioBackend {
  public:
    using Factory = std::function<std::unique_ptr<AudioBackend>()>;

    explicit DeferredAudio(Factory factory) : factory_(std::move(factory)) {}

    // Makes the device (once) and starts the loops that are playing by now.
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
    Factory factory_;
    std::unique_ptr<AudioBackend> device_;
    std::map<uint64_t, AudioPlay> loops_;  // what each source loops, while there is no device
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <memory>

#include "platform/Service.h"
#include "platform/audio/AudioBackend.h"

namespace platform {

class HeadlessAudio;

// The engine's sound device: the backend every audio source plays through. Headless until a
// windowed backend installs its own.
class AudioService : public Service {
  public:
    AudioService();
    ~AudioService() override;

    AudioBackend& backend() { return *backend_; }
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The recording backend, or nullptr when a real device is installed.
    HeadlessAudio* headless();

    uint64_t NewSourceId() { return nextSource_++; }
    void OnFrame(FramePhase phase, Engine& engine) override;

  private:
    std::unique_ptr<AudioBackend> backend_;
    uint64_t nextSource_ = 1;
};

}  // namespace platform

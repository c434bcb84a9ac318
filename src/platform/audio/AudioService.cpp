/*
 * Owns the one audio backend and starts with the headless one, so there is a backend from
 * construction on.
 */
#include "platform/audio/AudioService.h"

#include "platform/Engine.h"
#include "platform/audio/HeadlessAudio.h"

namespace platform {

AudioService::AudioService() : backend_(std::make_unique<HeadlessAudio>()) {}

AudioService::~AudioService() = default;

void AudioService::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Null is ignored and keeps the current backend; otherwise the old one is destroyed.
    if (backend) backend_ = std::move(backend);
}

HeadlessAudio* AudioService::headless() {
    return dynamic_cast<HeadlessAudio*>(backend_.get());
}

void AudioService::OnFrame(FramePhase phase, Engine& engine) {
    if (phase == FramePhase::Render) backend_->Update(engine.time().unscaledTime());
}

}  // namespace platform

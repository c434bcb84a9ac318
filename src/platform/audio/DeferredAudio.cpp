#include "platform/audio/DeferredAudio.h"

namespace platform {

void DeferredAudio::Open() {
    if (device_ || !factory_) return;
    device_ = factory_();
    if (!device_) return;
    for (const auto& [source, play] : loops_) device_->Play(play);
    loops_.clear();
}

void DeferredAudio::Play(const AudioPlay& play) {
    if (device_) return device_->Play(play);
    if (play.oneShot) return;
    // A source's own clip replaces the one before: only a looping one is still heard later.
    if (play.loop)
        loops_[play.source] = play;
    else
        loops_.erase(play.source);
}

void DeferredAudio::Stop(uint64_t source, double time) {
    if (device_) return device_->Stop(source, time);
    loops_.erase(source);
}

void DeferredAudio::SetVolume(uint64_t source, float volume) {
    if (device_) return device_->SetVolume(source, volume);
    if (auto it = loops_.find(source); it != loops_.end()) it->second.volume = volume;
}

void DeferredAudio::SetMute(uint64_t source, bool muted) {
    if (device_) return device_->SetMute(source, muted);
    if (auto it = loops_.find(source); it != loops_.end()) it->second.muted = muted;
}

bool DeferredAudio::IsPlaying(uint64_t source, double time) const {
    if (device_) return device_->IsPlaying(source, time);
    return loops_.count(source) != 0;
}

void DeferredAudio::Release(uint64_t source) {
    if (device_) return device_->Release(source);
    loops_.erase(source);
}

void DeferredAudio::Update(double time) {
    if (device_) device_->Update(time);
}

}  // namespace platform

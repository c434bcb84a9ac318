/*
 * Forwards to a real device once there is one, and until then keeps a map of the loops that should
 * be sounding. The kept loops are handed over by the first call that changes or updates something
 * after opening.
 */
#include "platform/audio/DeferredAudio.h"

namespace platform {

void DeferredAudio::Open() {
    if (device_ || !factory_) return;
    // If the factory yields null, sounds go on being kept and a later Open tries again.
    device_ = factory_();
}

void DeferredAudio::StartKeptLoops() {
    if (loops_.empty()) return;
    std::map<uint64_t, AudioPlay> kept;
    // Emptying the map first means each loop is started once. Callers must have checked device_.
    kept.swap(loops_);
    for (const auto& [source, play] : kept) device_->Play(play);
}

void DeferredAudio::Play(const AudioPlay& play) {
    if (device_) {
        loops_.erase(play.source);  // replaced before it was ever heard
        StartKeptLoops();
        return device_->Play(play);
    }
    if (play.oneShot) return;
    // A source's own clip replaces the one before: only a looping one is still heard later.
    if (play.loop)
        loops_[play.source] = play;
    else
        loops_.erase(play.source);
}

void DeferredAudio::Stop(uint64_t source, double time) {
    if (device_) {
        // Dropped before the others start, so a stopped loop never reaches the device.
        loops_.erase(source);
        StartKeptLoops();
        return device_->Stop(source, time);
    }
    loops_.erase(source);
}

void DeferredAudio::SetVolume(uint64_t source, float volume) {
    if (device_) {
        // The loop must exist on the device before its volume can be changed there.
        StartKeptLoops();
        return device_->SetVolume(source, volume);
    }
    if (auto it = loops_.find(source); it != loops_.end()) it->second.volume = volume;
}

void DeferredAudio::SetMute(uint64_t source, bool muted) {
    if (device_) {
        StartKeptLoops();
        return device_->SetMute(source, muted);
    }
    if (auto it = loops_.find(source); it != loops_.end()) it->second.muted = muted;
}

bool DeferredAudio::IsPlaying(uint64_t source, double time) const {
    // A kept loop counts as playing although it is still silent.
    if (loops_.count(source)) return true;
    return device_ && device_->IsPlaying(source, time);
}

void DeferredAudio::Release(uint64_t source) {
    if (device_) {
        loops_.erase(source);
        StartKeptLoops();
        return device_->Release(source);
    }
    loops_.erase(source);
}

void DeferredAudio::Update(double time) {
    if (!device_) return;
    StartKeptLoops();
    device_->Update(time);
}

}  // namespace platform

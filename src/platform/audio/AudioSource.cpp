/*
 * Turns a component's state into requests to the audio backend, keyed by a source id. The service
 * and the id are fetched together on the first call that needs them, and volume and mute are kept
 * here too, so values set without an engine still reach the next Play.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/audio/AudioService.h"
#include "platform/scene/GameObject.h"

namespace platform {

AudioSource::~AudioSource() {
    // After OnDestroy the pointer is null, so the id is not released a second time.
    if (service_) service_->backend().Release(id_);
}

AudioService* AudioSource::Service() {
    // The id is valid only once service_ is set, so callers go through here before they read id_.
    if (!service_ && Engine::HasCurrent()) {
        service_ = &Engine::Current().Get<AudioService>();
        id_ = service_->NewSourceId();
    }
    return service_;
}

double AudioSource::Now() const {
    return Engine::HasCurrent() ? Engine::Current().time().unscaledTime() : 0;
}

void AudioSource::SetVolume(float volume) {
    // Keeps the range 0..1: 1.5 becomes 1 and -0.2 becomes 0.
    volume_ = volume >= 0 ? std::min(volume, 1.f) : 0.f;  // not-a-number falls silent
    if (AudioService* s = Service()) s->backend().SetVolume(id_, volume_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioService* s = Service()) s->backend().SetMute(id_, mute_);
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    AudioService* s = Service();
    if (!s) return;
    AudioPlay play;
    play.source = id_;
    play.sourceName = gameObject().name();
    play.clip = clip_;
    play.volume = volume_;
    play.loop = loop;
    play.muted = mute_;
    play.frame = Engine::Current().time().frameCount();
    play.time = Now();
    s->backend().Play(play);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    AudioService* s = Service();
    if (!s) return;
    AudioPlay play;
    play.source = id_;
    play.sourceName = gameObject().name();
    play.clip = clip;
    play.volume = volume_;
    play.volumeScale = volumeScale;
    play.oneShot = true;
    play.muted = mute_;
    play.frame = Engine::Current().time().frameCount();
    play.time = Now();
    s->backend().Play(play);
}

void AudioSource::Stop() {
    if (AudioService* s = Service()) s->backend().Stop(id_, Now());
}

bool AudioSource::isPlaying() const {
    // Reads service_ directly, so merely asking does not register a source that has made no sound.
    return service_ && service_->backend().IsPlaying(id_, Now());
}

void AudioSource::OnDisable() {
    // A disabled source falls silent, like any channel whose object is switched off.
    if (isPlaying()) service_->backend().Stop(id_, Now());
}

void AudioSource::OnDestroy() {
    if (service_) service_->backend().Release(id_);
    service_ = nullptr;
}

}  // namespace platform

/*
 * Turns play requests into OpenAL sources, grouped in one channel per source id. Play either goes
 * straight to PlayNow or, for a long clip not yet rendered, parks the request in pending_ while a
 * worker synthesises the samples. Update hands parked requests to PlayNow once their worker is
 * done, so without regular Update calls they stay silent. Volume and mute live in the channel and
 * reach OpenAL through ApplyGain. The workers touch only the clip; the maps and the OpenAL calls
 * stay with the calling thread.
 */
#include "platform/backends/sdl/OpenALAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "platform/Log.h"
#include "platform/Threads.h"
#include "platform/audio/HeadlessAudio.h"

namespace platform {

std::unique_ptr<AudioBackend> OpenALAudio::Create() {
    auto device = std::make_unique<OpenALAudio>();
    if (device->ok()) return device;
    Log::Warning("Audio: no sound device, playing silently");
    return std::make_unique<HeadlessAudio>();
}

// Both handles are stored only after every step has worked, so a failure leaves them null and ok()
// false.
OpenALAudio::OpenALAudio() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The context goes first: OpenAL does not close a device that still has contexts.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return;
    }
    device_ = device;
    context_ = context;
}

OpenALAudio::~OpenALAudio() {
    if (!context_) return;
    for (auto& [id, channel] : channels_) {
        // Sources are deleted before the buffers, because OpenAL refuses to delete a buffer still
        // attached to a source.
        DeleteVoice(channel.main);
        for (Voice& v : channel.oneShots) DeleteVoice(v);
    }
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned OpenALAudio::BufferFor(const AudioClipPtr& clip) {
    if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.second;
    const std::vector<float>& samples = clip->samples();
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Clamping keeps loud samples from wrapping round: 1.5 becomes 32767, 0.5 becomes 16384
        // and -1 becomes -32767.
        return static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767));
    });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
    // The clip is kept alive with its buffer, so that its address is never reused.
    buffers_.emplace(clip.get(), std::make_pair(clip, buffer));
    return buffer;
}

void OpenALAudio::ApplyGain(const Channel& channel, const Voice& voice) const {
    // A voice without a source (id 0) is skipped. Otherwise a channel volume of 0.5 and a one-shot
    // scale of 0.4 give a gain of 0.2.
    if (voice.id) alSourcef(voice.id, AL_GAIN, channel.muted ? 0.f : channel.volume * voice.scale);
}

void OpenALAudio::DeleteVoice(Voice& voice) {
    if (!voice.id) return;
    ALuint id = voice.id;
    alSourceStop(id);
    alDeleteSources(1, &id);
    voice.id = 0;
}

void OpenALAudio::Play(const AudioPlay& play) {
    if (!context_ || !play.clip) return;
    // A new clip for the source replaces the one still being synthesised for it.
    if (!play.oneShot) DropPending(play.source);
    // A page without threads synthesises the tune here, before it starts.
    if (kThreadsAvailable && !play.oneShot && !play.clip->rendered() &&
        play.clip->length() >= kWorkerSeconds) {
        // What the source played ends now, as it would with a clip ready to play.
        if (auto it = channels_.find(play.source); it != channels_.end() && it->second.main.id)
            alSourceStop(it->second.main.id);
        // The worker's lambda holds its own clip pointer, so the clip survives even if the request
        // is dropped meanwhile. The future carries no samples; PlayNow reads them from the clip.
        AudioClipPtr clip = play.clip;
        pending_[play.source] = {
            play, std::async(std::launch::async, [clip] { clip->samples(); }).share()};
        return;
    }
    PlayNow(play);
}

void OpenALAudio::DropPending(uint64_t source) {
    auto it = pending_.find(source);
    if (it == pending_.end()) return;
    // Erasing the entry with its future inside could block here until the synthesis ends, so the
    // future moves to dropped_ and StartPending discards it once ready.
    dropped_.push_back(std::move(it->second.rendered));
    pending_.erase(it);
}

void OpenALAudio::StartPending() {
    std::erase_if(dropped_, [](const std::shared_future<void>& work) {
        return work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A zero wait only polls, so an unfinished clip never holds up the frame.
        if (it->second.rendered.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        // The request is copied out because erasing the entry destroys it before PlayNow runs.
        const AudioPlay play = it->second.play;
        it = pending_.erase(it);
        PlayNow(play);
    }
}

void OpenALAudio::PlayNow(const AudioPlay& play) {
    // For a clip not rendered yet, this call synthesises it on the spot. An empty clip returns
    // before any channel or source is made.
    if (play.clip->samples().empty()) return;
    Channel& channel = channels_[play.source];
    channel.volume = play.volume;
    channel.muted = play.muted;
    Voice* voice;
    if (play.oneShot) {
        channel.oneShots.push_back({0, play.volumeScale});
        // The pointer is good only until oneShots changes again, which does not happen within this
        // call.
        voice = &channel.oneShots.back();
    } else {
        voice = &channel.main;
        voice->scale = 1;
    }
    if (!voice->id) {
        ALuint id = 0;
        alGenSources(1, &id);
        voice->id = id;
    }
    // OpenAL rejects a new buffer on a source that is playing, so a reused main source is stopped
    // first.
    alSourceStop(voice->id);
    alSourcei(voice->id, AL_BUFFER, static_cast<ALint>(BufferFor(play.clip)));
    // One-shots never loop, otherwise they would not finish and Update could not reclaim them.
    alSourcei(voice->id, AL_LOOPING, play.loop && !play.oneShot ? AL_TRUE : AL_FALSE);
    ApplyGain(channel, *voice);
    alSourcePlay(voice->id);
}

void OpenALAudio::Stop(uint64_t source, double) {
    DropPending(source);
    auto it = channels_.find(source);
    if (it == channels_.end()) return;
    // The main source is only stopped and keeps its id for the next PlayNow, while one-shot
    // sources are deleted.
    if (it->second.main.id) alSourceStop(it->second.main.id);
    for (Voice& v : it->second.oneShots) DeleteVoice(v);
    it->second.oneShots.clear();
}

void OpenALAudio::SetVolume(uint64_t source, float volume) {
    // The parked request must change too, since PlayNow copies its volume over the channel's when
    // the clip starts.
    if (auto it = pending_.find(source); it != pending_.end()) it->second.play.volume = volume;
    Channel& channel = channels_[source];
    channel.volume = volume;
    ApplyGain(channel, channel.main);
    for (const Voice& v : channel.oneShots) ApplyGain(channel, v);
}

void OpenALAudio::SetMute(uint64_t source, bool muted) {
    if (auto it = pending_.find(source); it != pending_.end()) it->second.play.muted = muted;
    Channel& channel = channels_[source];
    channel.muted = muted;
    ApplyGain(channel, channel.main);
    for (const Voice& v : channel.oneShots) ApplyGain(channel, v);
}

bool OpenALAudio::IsPlaying(uint64_t source, double) const {
    if (pending_.count(source)) return true;  // it starts as soon as it is synthesised
    auto it = channels_.find(source);
    if (!context_ || it == channels_.end()) return false;
    auto playing = [](const Voice& v) {
        if (!v.id) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(v.id, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    };
    return playing(it->second.main) ||
           std::any_of(it->second.oneShots.begin(), it->second.oneShots.end(), playing);
}

// Forgets the channel with its volume and mute setting. Buffers stay in buffers_, as other sources
// may play the same clip.
void OpenALAudio::Release(uint64_t source) {
    DropPending(source);
    auto it = channels_.find(source);
    if (it == channels_.end()) return;
    DeleteVoice(it->second.main);
    for (Voice& v : it->second.oneShots) DeleteVoice(v);
    channels_.erase(it);
}

void OpenALAudio::Update(double) {
    if (!context_) return;
    StartPending();
    // Finished one-shots give their OpenAL source back.
    for (auto& [id, channel] : channels_) {
        std::erase_if(channel.oneShots, [](Voice& v) {
            ALint state = AL_STOPPED;
            alGetSourcei(v.id, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) return false;
            DeleteVoice(v);
            return true;
        });
    }
}

}  // namespace platform

#pragma once

#include <future>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

// The sound device of the desktop and web builds, through OpenAL. Each clip becomes one
// buffer the first time it plays; a source has one OpenAL source for its own clip and one
// more per one-shot, reclaimed once it has finished. A long clip not yet synthesised (a tune)
// is rendered on a worker and starts when it is ready, a few frames later, so that the
// first menu frame does not wait for the music.
class OpenALAudio : public AudioBackend {
  public:
    // The OpenAL device, or the recording backend when no device can be opened (a machine
    // without sound), so that the game runs silently instead of failing.
    static std::unique_ptr<AudioBackend> Create();

    OpenALAudio();
    ~OpenALAudio() override;
    OpenALAudio(const OpenALAudio&) = delete;
    OpenALAudio& operator=(const OpenALAudio&) = delete;

    bool ok() const { return context_ != nullptr; }
    // Clips at least this long are synthesised on a worker the first time they play.
    static constexpr float kWorkerSeconds = 1.0f;

    void Play(const AudioPlay& play) override;
    void Stop(uint64_t source, double time) override;
    void SetVolume(uint64_t source, float volume) override;
    void SetMute(uint64_t source, bool muted) override;
    bool IsPlaying(uint64_t source, double time) const override;
    void Release(uint64_t source) override;
    void Update(double time) override;

  private:
    struct Voice {
        unsigned id = 0;  // ALuint
        float scale = 1;  // one-shot factor
    };
    struct Channel {
        Voice main;  // id 0 until the source first plays its own clip
        std::vector<Voice> oneShots;
        float volume = 1;
        bool muted = false;
    };

    struct Pending {
        AudioPlay play;
        std::shared_future<void> rendered;
    };

    void PlayNow(const AudioPlay& play);
    void StartPending();
    void DropPending(uint64_t source);
    unsigned BufferFor(const AudioClipPtr& clip);
    void ApplyGain(const Channel& channel, const Voice& voice) const;
    static void DeleteVoice(Voice& voice);

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    std::map<const AudioClip*, std::pair<AudioClipPtr, unsigned>> buffers_;
    std::map<uint64_t, Channel> channels_;
    std::map<uint64_t, Pending> pending_;  // a source's own clip, still being synthesised
    // Work no longer wanted, kept until it ends: the last handle of a worker waits for it.
    std::vector<std::shared_future<void>> dropped_;
};

}  // namespace platform

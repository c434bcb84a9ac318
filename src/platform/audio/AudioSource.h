#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioService;

// A channel that plays clips: one clip of its own (Play, optionally looping) and any number of
// overlapping one-shots. Sound runs in real time, unaffected by the game's time scale.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    // Changing the clip does not stop what plays; the next Play uses it.
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }

    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop = false;

    // Plays the source's clip from its start, replacing what it played before.
    void Play();
    // Plays `clip` once at volume x volumeScale, over whatever else plays.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void Stop();
    // True while its clip or a one-shot would still sound.
    bool isPlaying() const;

  protected:
    void OnDisable() override;
    void OnDestroy() override;

  private:
    AudioService* Service();
    double Now() const;

    AudioClipPtr clip_;
    float volume_ = 1;
    bool mute_ = false;
    uint64_t id_ = 0;
    AudioService* service_ = nullptr;
};

}  // namespace platform

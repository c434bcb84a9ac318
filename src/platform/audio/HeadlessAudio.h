#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

// The backend without a device: it remembers every play and stop, and tells from the clips'
// lengths what would still be sounding, so that tests can assert what the player would hear.
class HeadlessAudio : public AudioBackend {
  public:
    struct Played {
        std::string clip;
        std::string source;
        float volume;  // effective: source volume times the one-shot's factor
        uint64_t frame;
        double time;
        bool loop;
        bool oneShot;
        bool muted;
    };
    struct Stopped {
        std::string source;
        double time;
    };

    void Play(const AudioPlay& play) override;
    void Stop(uint64_t source, double time) override;
    void SetVolume(uint64_t source, float volume) override;
    void SetMute(uint64_t source, bool muted) override;
    bool IsPlaying(uint64_t source, double time) const override;
    void Release(uint64_t source) override;

    const std::vector<Played>& plays() const { return plays_; }
    const std::vector<Stopped>& stops() const { return stops_; }
    // Plays of one source, in order; plays of one clip anywhere.
    std::vector<Played> PlaysOn(const std::string& source) const;
    int CountOf(const std::string& clip) const;
    void Clear();

  private:
    struct Voice {
        double start;
        double length;
        bool loop;
        bool main;  // the source's own clip, as opposed to a one-shot
    };
    struct SourceState {
        std::vector<Voice> voices;
        float volume = 1;
        bool muted = false;
    };
    std::vector<Played> plays_;
    std::vector<Stopped> stops_;
    std::map<uint64_t, SourceState> sources_;
    std::map<uint64_t, std::string> names_;
};

}  // namespace platform

/*
 * Keeps, for each source id, the voices that would be sounding, beside two logs of what was played
 * and stopped. Play feeds both the voices and the log, while IsPlaying works out from a voice's
 * start and length whether it still sounds, so no clock runs here and callers pass the time in.
 * The logs are keyed by names, the live state by ids, and names_ links the two.
 */
#include "platform/audio/HeadlessAudio.h"

#include <algorithm>

namespace platform {

void HeadlessAudio::Play(const AudioPlay& play) {
    if (!play.clip) return;
    SourceState& state = sources_[play.source];
    names_[play.source] = play.sourceName;
    state.volume = play.volume;
    // Mute and volume are only recorded: a muted voice still counts as playing.
    state.muted = play.muted;
    // The source's own clip replaces its previous one; one-shots play on.
    if (!play.oneShot) std::erase_if(state.voices, [](const Voice& v) { return v.main; });
    state.voices.push_back({play.time, play.clip->length(), play.loop, !play.oneShot});
    // A one-shot at volume 0.5 with scale 0.5 is logged as 0.25; the source's own clip ignores
    // volumeScale.
    plays_.push_back({play.clip->name(), play.sourceName,
                      play.volume * (play.oneShot ? play.volumeScale : 1.f), play.frame, play.time,
                      play.loop, play.oneShot, play.muted});
}

void HeadlessAudio::Stop(uint64_t source, double time) {
    auto it = sources_.find(source);
    if (it != sources_.end()) it->second.voices.clear();
    // Release leaves names_ alone, so a stop after it is still logged under the source's name; an
    // id never played gets an empty name.
    auto name = names_.find(source);
    stops_.push_back({name == names_.end() ? std::string() : name->second, time});
}

void HeadlessAudio::SetVolume(uint64_t source, float volume) {
    sources_[source].volume = volume;
}

void HeadlessAudio::SetMute(uint64_t source, bool muted) {
    sources_[source].muted = muted;
}

bool HeadlessAudio::IsPlaying(uint64_t source, double time) const {
    auto it = sources_.find(source);
    if (it == sources_.end()) return false;
    // The end is exclusive: a voice of 1.5 s started at 2.0 sounds at 3.4 but not at 3.5.
    return std::any_of(it->second.voices.begin(), it->second.voices.end(),
                       [time](const Voice& v) { return v.loop || time < v.start + v.length; });
}

void HeadlessAudio::Release(uint64_t source) {
    sources_.erase(source);
}

std::vector<HeadlessAudio::Played> HeadlessAudio::PlaysOn(const std::string& source) const {
    std::vector<Played> out;
    for (const Played& p : plays_)
        if (p.source == source) out.push_back(p);
    return out;
}

int HeadlessAudio::CountOf(const std::string& clip) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(),
                                          [&](const Played& p) { return p.clip == clip; }));
}

void HeadlessAudio::Clear() {
    // Only the logs are emptied; the voices stay, so IsPlaying answers as before.
    plays_.clear();
    stops_.clear();
}

}  // namespace platform

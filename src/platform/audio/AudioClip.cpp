/*
 * Builds immutable, shareable clips and renders their samples on first use.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/ClipSynthesiser.h"

namespace platform {

AudioClip::AudioClip(std::string name, ClipRecipe recipe)
    : name_(std::move(name)), recipe_(std::move(recipe)) {}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, ClipRecipe recipe) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(recipe));
}

const std::vector<float>& AudioClip::samples() const {
    // A device thread may ask first; render exactly once.
    std::call_once(renderOnce_, [this] {
        samples_ = ClipSynthesiser::Render(recipe_);
        // The flag is set after the samples are stored; its release pairs with the acquire in
        // rendered(), so a thread that reads true also sees them.
        rendered_.store(true, std::memory_order_release);
    });
    return samples_;
}

}  // namespace platform

#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/ClipRecipe.h"

namespace platform {

// A named sound. Its samples are rendered from its recipe the first time a backend asks for
// them; the headless backend never does, so tests pay nothing for the sound itself.
class AudioClip {
  public:
    AudioClip(std::string name, ClipRecipe recipe);
    static std::shared_ptr<const AudioClip> Make(std::string name, ClipRecipe recipe);

    const std::string& name() const { return name_; }
    float length() const { return recipe_.duration; }
    int frequency() const { return recipe_.sampleRate; }
    const ClipRecipe& recipe() const { return recipe_; }
    const std::vector<float>& samples() const;
    // Whether samples() has been rendered already (and so returns at once).
    bool rendered() const { return rendered_.load(std::memory_order_acquire); }

  private:
    std::string name_;
    ClipRecipe recipe_;
    mutable std::once_flag renderOnce_;
    mutable std::vector<float> samples_;
    mutable std::atomic<bool> rendered_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform

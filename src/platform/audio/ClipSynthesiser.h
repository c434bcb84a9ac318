#pragma once

#include <vector>

#include "platform/audio/ClipRecipe.h"

namespace platform {

// Renders a recipe into mono samples in -1..1. Deterministic: the same recipe always gives the
// same samples, so tests and the desktop game hear the same thing.
class ClipSynthesiser {
  public:
    static std::vector<float> Render(const ClipRecipe& recipe);

  private:
    static float EnvelopeAt(const ClipRecipe::Envelope& envelope, float t, float length);
};

}  // namespace platform

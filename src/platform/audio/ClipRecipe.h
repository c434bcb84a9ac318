#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// How a clip sounds, as a few layers of tone or noise, each shaped by its own envelope. The
// game's effects and tunes are written this way instead of being shipped as sound files.
struct ClipRecipe {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    // Attack, decay and release in seconds; sustain is a level 0..1 held until the release.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.05f;
        float sustain = 0.6f;
        float release = 0.05f;
    };

    struct Layer {
        Wave wave = Wave::Sine;
        float start = 0;      // seconds into the clip
        float length = 0.2f;  // seconds, release included
        float fromHz = 440;   // pitch at the layer's start ...
        float toHz = 440;     // ... gliding to this at its end (noise: low-pass cut-off)
        float gain = 0.5f;
        float vibratoHz = 0;  // optional wobble of the pitch
        float vibratoDepth = 0;
        Envelope envelope;
    };

    float duration = 0.5f;  // the clip's length in seconds
    int sampleRate = 22050;
    uint32_t seed = 1;  // noise is deterministic per clip
    std::vector<Layer> layers;

    // Appends a tone, for building tunes note by note.
    ClipRecipe& Add(Layer layer) {
        layers.push_back(layer);
        return *this;
    }
};

}  // namespace platform

/*
 * Renders a recipe by adding its layers one after another into a single mono buffer. Each sample
 * takes its pitch from the glide and vibrato, a wave value from the running phase, and its
 * loudness from the envelope. The noise state runs on from layer to layer, so reordering noise
 * layers changes the result.
 */
#include "platform/audio/ClipSynthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

float ClipSynthesiser::EnvelopeAt(const ClipRecipe::Envelope& e, float t, float length) {
    if (t < 0 || t >= length) return 0;
    float level;
    if (e.attack > 0 && t < e.attack) {
        level = t / e.attack;
    } else if (e.decay > 0 && t < e.attack + e.decay) {
        // Falls from 1 to the sustain level: with attack 0.005, decay 0.05 and sustain 0.6, t =
        // 0.03 gives 1 - 0.4 x 0.5 = 0.8.
        level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    } else {
        level = e.sustain;
    }
    float releaseStart = length - e.release;
    // The release scales whatever level was reached and ends at the layer's length: in a 0.2 s
    // layer with release 0.05, t = 0.175 halves 0.6 to 0.3.
    if (e.release > 0 && t > releaseStart) level *= std::max(0.f, (length - t) / e.release);
    return level;
}

std::vector<float> ClipSynthesiser::Render(const ClipRecipe& recipe) {
    const int rate = std::max(1000, recipe.sampleRate);
    const size_t count = static_cast<size_t>(std::max(0.f, recipe.duration) * rate);
    std::vector<float> out(count, 0.f);
    uint32_t noise = recipe.seed ? recipe.seed : 1;
    constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

    for (const ClipRecipe::Layer& layer : recipe.layers) {
        size_t first = static_cast<size_t>(std::max(0.f, layer.start) * rate);
        // Cuts the layer at the clip's end; one that starts beyond it gets last below first and
        // adds nothing.
        size_t last = std::min(count, first + static_cast<size_t>(layer.length * rate));
        double phase = 0;
        float lowPass = 0;
        for (size_t i = first; i < last; ++i) {
            float t = static_cast<float>(i - first) / rate;
            // Halfway through a glide from 440 to 880 Hz the pitch is about 622 Hz, not 660. The 1
            // Hz floors in the ratio prevent a division by zero.
            float progress = layer.length > 0 ? t / layer.length : 0;
            // Glides are exponential, as pitch is heard.
            float hz = layer.fromHz *
                       std::pow(std::max(layer.toHz, 1.f) / std::max(layer.fromHz, 1.f), progress);
            if (layer.vibratoDepth > 0)
                hz *= 1 + layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoHz * t);
            // Summing the phase, rather than computing it from t, keeps the wave continuous while
            // the pitch changes.
            phase += hz / rate;
            phase -= std::floor(phase);
            float p = static_cast<float>(phase);
            float v = 0;
            switch (layer.wave) {
                case ClipRecipe::Wave::Sine:
                    v = std::sin(kTwoPi * p);
                    break;
                case ClipRecipe::Wave::Square:
                    v = p < 0.5f ? 1.f : -1.f;
                    break;
                case ClipRecipe::Wave::Triangle:
                    v = 4 * std::abs(p - 0.5f) - 1;
                    break;
                case ClipRecipe::Wave::Saw:
                    v = 2 * p - 1;
                    break;
                case ClipRecipe::Wave::Noise: {
                    noise = noise * 1664525u + 1013904223u;
                    // The top 24 bits fit a float exactly and are mapped to -1..1.
                    float white =
                        static_cast<float>(noise >> 8) / static_cast<float>(1 << 24) * 2 - 1;
                    // A one-pole low-pass whose cut-off is the layer's pitch.
                    float k = std::clamp(kTwoPi * hz / rate, 0.f, 1.f);
                    lowPass += k * (white - lowPass);
                    v = lowPass;
                    break;
                }
            }
            out[i] += v * layer.gain * EnvelopeAt(layer.envelope, t, layer.length);
        }
    }
    // Layers are summed unscaled, so peaks of 0.6 and 0.7 that coincide are cut to 1.
    for (float& s : out) s = std::clamp(s, -1.f, 1.f);
    return out;
}

}  // namespace platform

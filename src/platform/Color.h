/*
 * Holds a colour as four floats, opaque white by default, and converts bytes by dividing by 255,
 * so 255 becomes exactly 1.
 */
#pragma once

#include <cstdint>

namespace platform {

// A colour with alpha, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

}  // namespace platform

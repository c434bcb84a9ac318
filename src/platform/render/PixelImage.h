#pragma once

#include <cstdint>
#include <vector>

#include "platform/Color.h"

namespace platform {

// A picture in memory: RGBA, 8 bits a channel, rows from the top down (as PNG files and
// share sheets expect them).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The colour at column x, row y counted from the top; transparent black outside.
    Color At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
};

}  // namespace platform

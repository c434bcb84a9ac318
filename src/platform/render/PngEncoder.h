#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/render/PixelImage.h"

namespace platform {

// Encodes pictures as PNG: the screenshots, and the solved level the player shares.
class PngEncoder {
  public:
    // What the file keeps of each pixel: all four channels, or red, green and blue only (the
    // shared picture, which has nothing to show through).
    enum class Channels { Rgba, Rgb };

    // The PNG bytes of `image`, 8 bits a channel; empty when the image is empty.
    static std::vector<uint8_t> Encode(const PixelImage& image, Channels channels = Channels::Rgba);
    // Writes the PNG to `path` (via a temporary file, so a crash never leaves half a
    // picture); false, with an error line in the log, when it cannot.
    static bool Write(const PixelImage& image, const std::filesystem::path& path,
                      Channels channels = Channels::Rgba);
};

}  // namespace platform

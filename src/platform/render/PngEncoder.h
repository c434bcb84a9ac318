#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/render/PixelImage.h"

namespace platform {

// Encodes pictures as PNG: the screenshots, and the solved level the player shares.
class PngEncoder {
  public:
    // The PNG bytes of `image`; empty when the image is empty.
    static std::vector<uint8_t> Encode(const PixelImage& image);
    // Writes the PNG to `path` (via a temporary file, so a crash never leaves half a
    // picture); false, with an error line in the log, when it cannot.
    static bool Write(const PixelImage& image, const std::filesystem::path& path);
};

}  // namespace platform

/*
 * Turns a PixelImage into PNG bytes with stb_image_write and stores them on disk. Encode collects
 * the library's output in a vector through the Append callback, and Write puts that vector in a
 * neighbouring temporary file and renames it to the target. An empty vector is the sign of failure
 * that Write looks for.
 */
#include "platform/render/PngEncoder.h"

#include <fstream>
#include <system_error>

#include "platform/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {
namespace {

// The context is the output vector that Encode passes to stb along with this function.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::vector<uint8_t> DropAlpha(const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    // The end pointer is exclusive, so bytes i to i + 2 are copied and the alpha at i + 3 is left
    // out: 8 bytes become 6.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) rgb.insert(rgb.end(), &rgba[i], &rgba[i + 3]);
    return rgb;
}

}  // namespace

std::vector<uint8_t> PngEncoder::Encode(const PixelImage& image, Channels channels) {
    std::vector<uint8_t> out;
    // The cast makes the whole product size_t, so a large picture does not overflow int.
    if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4)
        return out;
    if (channels == Channels::Rgb) {
        std::vector<uint8_t> rgb = DropAlpha(image.rgba);
        stbi_write_png_to_func(Append, &out, image.width, image.height, 3, rgb.data(),
                               image.width * 3);
    } else {
        stbi_write_png_to_func(Append, &out, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4);
    }
    return out;
}

bool PngEncoder::Write(const PixelImage& image, const std::filesystem::path& path,
                       Channels channels) {
    std::vector<uint8_t> png = Encode(image, channels);
    if (png.empty()) {
        Log::Error("PNG: nothing to write to " + path.string());
        return false;
    }
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        // The inner scope closes the stream, flushing its buffer, before the rename below.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        if (!file) {
            Log::Error("PNG: cannot write " + path.string());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        Log::Error("PNG: cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace platform

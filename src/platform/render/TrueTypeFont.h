#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/PixelImage.h"

namespace platform {

// A TrueType font baked once into a glyph atlas (an alpha picture) at one pixel size; texts
// of every size are drawn from it, scaled. The atlas holds printable ASCII and Latin-1, which
// is every character the game writes.
class TrueTypeFont {
  public:
    static constexpr float kBakeSize = 64;  // pixels per em in the atlas

    // A glyph at the bake size: its box relative to the pen on the baseline (y up) and its
    // place in the atlas (0..1, v down from the atlas's top row).
    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };

    // The font at `path`, or nullptr (and an error line in the log) when it cannot be read.
    static std::unique_ptr<TrueTypeFont> Load(const std::filesystem::path& path);
    // The game's font: DejaVu Sans Bold from fonts-dejavu-core.
    static std::filesystem::path DefaultPath();

    // Alpha atlas: the picture's red, green and blue are white, its alpha is the coverage.
    const PixelImage& atlas() const { return atlas_; }
    // The glyph of a character; characters the atlas lacks fall back to '?'.
    const Glyph& GlyphFor(char32_t codepoint) const;
    float ascent() const { return ascent_; }    // above the baseline, at the bake size
    float descent() const { return descent_; }  // below it, negative
    float lineHeight() const { return lineHeight_; }

    // The width of one line of text at `pixelSize`.
    float Measure(std::u32string_view text, float pixelSize) const;
    // UTF-8 to characters; a malformed byte reads as U+FFFD.
    static std::u32string Decode(std::string_view utf8);

  private:
    TrueTypeFont() = default;
    bool Bake(const std::vector<unsigned char>& data);

    PixelImage atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph missing_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
};

}  // namespace platform

/*
 * Turns a font file into one white picture with the glyphs' coverage in its alpha, plus a table of
 * glyph boxes keyed by character, and measures and decodes text. Load reads the bytes and hands
 * them to Bake, which fills the metrics, the atlas and the table in one go; nothing here changes
 * them afterwards. GlyphFor and Measure only read that table, whose boxes and advances are at the
 * bake size. Decode needs no font and yields the code points that the lookups take.
 */
#include "platform/render/TrueTypeFont.h"

#include <fstream>
#include <iterator>

#include "platform/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-qual"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace platform {
namespace {

constexpr int kAtlasSize = 1024;

// A run of `count` code points from `first`: {32, 95} covers 32 to 126 and {160, 96} covers 160 to
// 255.
struct Range {
    char32_t first;
    int count;
};
constexpr Range kRanges[] = {{32, 95}, {160, 96}};
// Symbols for buttons and badges: arrows, a house, a gear, notes, stars, ticks and crosses.
constexpr int kSymbols[] = {0x2190, 0x2192, 0x21BA, 0x21BB, 0x2302, 0x25B6, 0x25C0,
                            0x25BA, 0x2605, 0x2606, 0x2630, 0x2665, 0x266A, 0x266B,
                            0x2699, 0x2713, 0x2715, 0x2716, 0x279C, 0x27A4, 0x27F3};

}  // namespace

std::filesystem::path TrueTypeFont::DefaultPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

// A file that cannot be opened leaves `data` empty, so it ends in the same log line and nullptr as
// a font that Bake refuses.
std::unique_ptr<TrueTypeFont> TrueTypeFont::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont());
    if (data.empty() || !font->Bake(data)) {
        Log::Error("Font: cannot read " + path.string());
        return nullptr;
    }
    return font;
}

// Fails when the font cannot be parsed, the glyphs do not all pack or '?' is absent. Some members
// may be filled by then, so a font that failed must be dropped, as Load does.
bool TrueTypeFont::Bake(const std::vector<unsigned char>& data) {
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        return false;
    // This scale makes ascent minus descent come to kBakeSize pixels. A positive font_size in a
    // pack range is read the same way, so the metrics and the glyphs agree.
    float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = ascent * scale;
    descent_ = descent * scale;
    lineHeight_ = (ascent - descent + gap) * scale;

    std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows; the 2 pixels of padding keep neighbours from bleeding
    // into a glyph when it is drawn scaled.
    if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr))
        return false;
    stbtt_PackSetOversampling(&pack, 1, 1);
    std::vector<stbtt_pack_range> ranges;
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<std::vector<char32_t>> codepoints;
    for (const Range& range : kRanges) {
        std::vector<char32_t> points;
        for (int i = 0; i < range.count; ++i)
            points.push_back(range.first + static_cast<char32_t>(i));
        codepoints.push_back(std::move(points));
    }
    codepoints.emplace_back(std::begin(kSymbols), std::end(kSymbols));
    // stb takes code points as int arrays, hence the second copy; `packed` gets one result slot
    // for each code point, at the same index.
    std::vector<std::vector<int>> asInts;
    for (const auto& points : codepoints) {
        asInts.emplace_back(points.begin(), points.end());
        packed.emplace_back(points.size());
    }
    // The ranges hold bare pointers into asInts and packed, so both must be complete here and stay
    // untouched until the packing is done.
    for (size_t r = 0; r < codepoints.size(); ++r) {
        stbtt_pack_range range{};
        range.font_size = kBakeSize;
        range.array_of_unicode_codepoints = asInts[r].data();
        range.num_chars = static_cast<int>(asInts[r].size());
        range.chardata_for_range = packed[r].data();
        ranges.push_back(range);
    }
    bool ok = stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(),
                                   static_cast<int>(ranges.size())) != 0;
    for (size_t r = 0; ok && r < codepoints.size(); ++r) {
        for (size_t i = 0; i < codepoints[r].size(); ++i) {
            const stbtt_packedchar& c = packed[r][i];
            if (c.x1 <= c.x0 && c.xadvance == 0) continue;  // the font lacks it
            Glyph g;
            g.x0 = c.xoff;
            g.x1 = c.xoff2;
            // With yoff -46 and yoff2 0, a letter standing on the baseline gets y0 0 and y1 46.
            g.y0 = -c.yoff2;  // stb measures down from the baseline; we measure up
            g.y1 = -c.yoff;
            g.u0 = c.x0 / float(kAtlasSize);
            g.u1 = c.x1 / float(kAtlasSize);
            g.v0 = c.y1 / float(kAtlasSize);  // the glyph's bottom edge
            g.v1 = c.y0 / float(kAtlasSize);
            g.advance = c.xadvance;
            glyphs_[codepoints[r][i]] = g;
        }
    }
    // Runs before the failure return below, so the packer's own memory is released either way.
    stbtt_PackEnd(&pack);
    if (!ok || !glyphs_.count(U'?')) return false;
    missing_ = glyphs_.at(U'?');

    atlas_.width = atlas_.height = kAtlasSize;
    // Four bytes a pixel, all 255 at first; then only each alpha byte is overwritten, for pixel 2
    // the byte at 2 * 4 + 3 = 11.
    atlas_.rgba.assign(coverage.size() * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i) atlas_.rgba[i * 4 + 3] = coverage[i];
    return true;
}

const TrueTypeFont::Glyph& TrueTypeFont::GlyphFor(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? missing_ : it->second;
}

// Adds the advances at the bake size and scales once: advances of 30 and 34 at pixelSize 32 give
// 64 * 32 / 64 = 32. There is no kerning, and a line break would count as a '?'.
float TrueTypeFont::Measure(std::u32string_view text, float pixelSize) const {
    float width = 0;
    for (char32_t c : text) width += GlyphFor(c).advance;
    return width * pixelSize / kBakeSize;
}

std::u32string TrueTypeFont::Decode(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        // The lead byte's top bits tell how many continuation bytes follow; a stray continuation
        // byte, or 0xF8 and above, gives -1.
        int extra = byte < 0x80         ? 0
                    : (byte >> 5) == 6  ? 1
                    : (byte >> 4) == 14 ? 2
                    : (byte >> 3) == 30 ? 3
                                        : -1;
        // Also catches a sequence cut off by the end of the text, so the loop below never reads
        // past it. For a single byte the added 1 keeps the test false.
        if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. C3 A9
        // gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) good = false;
            c = (c << 6) | (next & 0x3F);
        }
        // Only the lead byte is skipped, so what follows is read afresh: C3 41 gives U+FFFD and
        // then 'A'.
        if (!good) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace platform

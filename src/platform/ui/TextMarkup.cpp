/*
 * Splits marked-up text into runs of one colour in a single pass from left to right. Parse keeps a
 * stack of open colours and the start of the literal text not yet written out; at each valid tag
 * it hands that text to Append in the colour that held so far, then changes the stack. Strip joins
 * the runs of the same parse, so both agree on what counts as a tag.
 */
#include "platform/ui/TextMarkup.h"

namespace platform {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends to the last run when it has the same colour, so that literal text and tags that
// change nothing do not split runs.
void Append(std::vector<TextRun>& runs, std::string_view text, const std::optional<Color>& color) {
    // Tags next to each other have no text between them and must not leave empty runs.
    if (text.empty()) return;
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text += text;
        return;
    }
    runs.push_back({std::string(text), color});
}

}  // namespace

std::optional<Color> TextMarkup::ParseHexColor(std::string_view hex) {
    // The lengths count the '#'. Both are odd, so the loop below always finds its digits in pairs.
    if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
    if (hex[0] != '#') return std::nullopt;
    // Alpha starts at 255 for the six-digit form: #f1e870 gives 241, 232, 112, 255.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1, k = 0; i < hex.size(); i += 2, ++k) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[k] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::vector<TextRun> TextMarkup::Parse(std::string_view markup) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    auto current = [&]() -> std::optional<Color> {
        if (stack.empty()) return std::nullopt;
        return stack.back();
    };
    size_t literalStart = 0;
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] != '<') {
            ++i;
            continue;
        }
        std::string_view rest = markup.substr(i);
        size_t tagLength = 0;
        // With no colour open, the closing tag falls through and stays literal text.
        if (rest.starts_with(kClose) && !stack.empty()) {
            // Written out before the pop, as this text still belongs to the colour being closed.
            Append(runs, markup.substr(literalStart, i - literalStart), current());
            stack.pop_back();
            tagLength = kClose.size();
        } else if (rest.starts_with(kOpen)) {
            size_t end = rest.find('>');
            std::optional<Color> color;
            // Without a '>' or with a malformed colour, color stays empty and tagLength 0, so the
            // '<' is kept as text.
            if (end != std::string_view::npos)
                color = ParseHexColor(rest.substr(kOpen.size(), end - kOpen.size()));
            if (color) {
                Append(runs, markup.substr(literalStart, i - literalStart), current());
                stack.push_back(*color);
                // For <color=#f1e870> the '>' is at 14, so 15 characters are skipped.
                tagLength = end + 1;
            }
        }
        if (tagLength == 0) {
            ++i;  // not a tag: stays part of the literal text
            continue;
        }
        i += tagLength;
        literalStart = i;
    }
    // The rest after the last tag, in whatever colour is still open; text without tags comes out
    // here as one run.
    Append(runs, markup.substr(literalStart), current());
    return runs;
}

std::string TextMarkup::Strip(std::string_view markup) {
    std::string plain;
    for (const TextRun& run : Parse(markup)) plain += run.text;
    return plain;
}

}  // namespace platform

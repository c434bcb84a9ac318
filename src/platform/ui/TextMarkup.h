#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"

namespace platform {

// A stretch of a text drawn in one colour. `color` is empty where the text's own colour
// applies.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    bool operator==(const TextRun&) const = default;
};

// The colour markup of texts: "Level <color=#f1e870>04</color>/65". Tags nest; a colour is
// written #rrggbb or #rrggbbaa (either case). Anything that is not a well-formed tag, such as
// "<3" or "<color=red>" or a stray "</color>", is shown as it stands, so that a typo in a text
// shows up on screen instead of silently eating characters. A tag left open colours the rest.
class TextMarkup {
  public:
    static std::vector<TextRun> Parse(std::string_view markup);
    // The text as the player reads it, without tags.
    static std::string Strip(std::string_view markup);
    // "#rrggbb" or "#rrggbbaa" to a colour; none when malformed.
    static std::optional<Color> ParseHexColor(std::string_view hex);
};

}  // namespace platform

/*
 * Parses a label's markup once when it is set, and resolves run colours on request.
 */
#include "platform/ui/Text.h"

namespace platform {

void Text::SetText(std::string text) {
    text_ = std::move(text);
    runs_ = TextMarkup::Parse(text_);
    plain_.clear();
    for (const TextRun& run : runs_) plain_ += run.text;
}

std::vector<TextRun> Text::DrawnRuns() const {
    std::vector<TextRun> drawn = runs_;
    for (TextRun& run : drawn) {
        Color c = run.color.value_or(color_);
        // Markup alpha 0.8 under text alpha 0.5 draws at 0.4; runs without colour already carry
        // color_'s alpha.
        if (run.color) c.a *= color_.a;
        run.color = c;
    }
    return drawn;
}

}  // namespace platform

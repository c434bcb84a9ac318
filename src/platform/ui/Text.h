#pragma once

#include <string>
#include <vector>

#include "platform/Colored.h"
#include "platform/scene/Component.h"
#include "platform/ui/TextMarkup.h"

namespace platform {

// A label: a string with colour markup (see TextMarkup), a font size and a colour. The colour
// is the text's own: it applies where no markup colour does, and its alpha fades the whole
// text, marked-up parts included, so that fading a label fades all of it.
class Text : public Component, public Colored {
  public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Text() = default;
    explicit Text(std::string text, int fontSize = 40) : fontSize_(fontSize) {
        SetText(std::move(text));
    }

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The text without its markup, as the player reads it.
    const std::string& plainText() const { return plain_; }
    // The text in runs of one colour each; a run without colour takes the text's colour.
    const std::vector<TextRun>& runs() const { return runs_; }
    // The runs with every colour resolved as they are drawn.
    std::vector<TextRun> DrawnRuns() const;

    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }
    const std::string& font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }

    Color color() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }

  private:
    std::string text_;
    std::string plain_;
    std::vector<TextRun> runs_;
    int fontSize_ = 40;
    Alignment alignment_ = Alignment::MiddleCenter;
    std::string font_;
    Color color_ = Color::White();
};

}  // namespace platform

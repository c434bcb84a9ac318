#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Color.h"
#include "platform/Service.h"

namespace platform {

// How a picture is drawn from a short recipe, for pictures that have no bitmap: a card of
// a colour with a symbol on it (a play triangle, a replay arrow), or an ellipse, or a plain
// rectangle. The game (or its scene) fills the book; images look their pictures up by name.
struct PictureLook {
    // Window: a cover over everything around an elliptical opening the size of the picture
    // (the darkness of a dark level, whose window the game tweens open and shut).
    enum class Shape { Card, Ellipse, Plain, Window };
    Shape shape = Shape::Card;
    // Replaces white: the image's own colour tints it, as a tint tints a bitmap.
    std::optional<Color> fill;
    // UTF-8, drawn centred on the picture (empty: none).
    std::string symbol;
    Color symbolColor = Color::White();
    float symbolHeight = 0.55f;  // font size of the symbol, as a share of the picture's height
};

class PictureBook : public Service {
  public:
    void Set(std::string name, PictureLook look) { looks_[std::move(name)] = std::move(look); }
    const PictureLook* Find(std::string_view name) const {
        auto it = looks_.find(std::string(name));
        return it == looks_.end() ? nullptr : &it->second;
    }

  private:
    std::unordered_map<std::string, PictureLook> looks_;
};

}  // namespace platform

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Color.h"
#include "platform/Service.h"
#include "platform/Vector3.h"

namespace platform {

// One stroke of a drawn icon, in a box from (-1, -1) to (1, 1), y up: a filled outline, or a
// line of a width through points with round ends and joints. Without a colour of its own it
// takes the look's symbol colour; a knockout takes the picture's own fill (a gear's hole).
struct IconShape {
    enum class Kind { Fill, Line };
    Kind kind = Kind::Fill;
    std::vector<Vector2> points;
    float width = 0.2f;  // of a line, in the box's units
    std::optional<Color> color;
    bool knockout = false;
};

// How a picture is drawn from a short recipe, for pictures that have no bitmap: a card of
// a colour with a symbol on it (a play triangle, a replay arrow), or an ellipse, or a plain
// rectangle. The game (or its scene) fills the book; images look their pictures up by name.
struct PictureLook {
    // Window: a cover over everything around an elliptical opening the size of the picture
    // (the darkness of a dark level, whose window the game tweens open and shut).
    // Ribbon: a banner with folded tails, for popup titles.
    enum class Shape { Card, Ellipse, Plain, Window, Ribbon };
    Shape shape = Shape::Card;
    // Replaces white: the image's own colour tints it, as a tint tints a bitmap.
    std::optional<Color> fill;
    // UTF-8, drawn centred on the picture (empty: none).
    std::string symbol;
    Color symbolColor = Color::White();
    float symbolHeight = 0.55f;  // font size of the symbol, as a share of the picture's height
    // A drawn icon over the picture, in a square of iconSize of the picture's smaller side,
    // turned by iconAngle (degrees, counter-clockwise), and drawn over a dark outline of
    // iconRim box units when that is above 0 (a hand over the board).
    std::vector<IconShape> icon;
    float iconSize = 0.6f;
    bool iconFills = false;  // the box stretches over the whole picture instead (a pattern)
    float iconAngle = 0;
    float iconRim = 0;
    Color iconRimColor{0.12f, 0.10f, 0.16f, 1};
    // A raised button: a darker lip under the face, and a light band along its top.
    bool raised = false;
    // A coloured rim around the face (a popup body's border), in target pixels.
    std::optional<Color> rim;
    float rimPixels = 0;
    // The face runs from `fill` at the bottom to this colour at the top.
    std::optional<Color> topFill;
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

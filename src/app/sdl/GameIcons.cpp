/*
 * Each icon is a list of filled polygons and stroked lines, with y pointing up. Small helpers make
 * the single shapes, and the public functions combine them and return a new list by value, so a
 * caller may change its own. The order in a list counts: a knockout follows the shape it cuts
 * into. Shapes carry no colour unless the icon sets one, as Hand and Bricks do.
 */
#include "app/sdl/GameIcons.h"

#include <cmath>
#include <numbers>

using platform::Color;
using platform::IconShape;
using platform::Vector2;

namespace GameIcons {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

IconShape Fill(std::vector<Vector2> points) {
    return {IconShape::Kind::Fill, std::move(points), 0, std::nullopt, false};
}

IconShape Line(std::vector<Vector2> points, float width) {
    return {IconShape::Kind::Line, std::move(points), width, std::nullopt, false};
}

// Points along a circle's arc, angles in degrees counter-clockwise from the right.
std::vector<Vector2> Arc(Vector2 centre, float radius, float from, float to, int steps = 16) {
    std::vector<Vector2> points;
    // Both ends are included, so there are steps + 1 points: 0 to 180 degrees in 12 steps gives 13
    // points, 15 degrees apart.
    for (int i = 0; i <= steps; ++i) {
        float a = (from + (to - from) * static_cast<float>(i) / steps) * kPi / 180;
        points.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
    }
    return points;
}

IconShape Disc(Vector2 centre, float radius) {
    std::vector<Vector2> points = Arc(centre, radius, 0, 360, 24);
    // A full turn ends on its starting point; dropping the repeat leaves 24 distinct corners.
    points.pop_back();
    return Fill(std::move(points));
}

IconShape Box(float left, float bottom, float right, float top) {
    return Fill({{left, bottom}, {right, bottom}, {right, top}, {left, top}});
}

// Nothing reaches past x = 0, which leaves the right half free for the waves of SoundOn or the
// cross of SoundOff.
Icon Speaker() {
    return {Fill({{-0.85f, -0.3f},
                  {-0.45f, -0.3f},
                  {0.0f, -0.72f},
                  {0.0f, 0.72f},
                  {-0.45f, 0.3f},
                  {-0.85f, 0.3f}})};
}

// The stems stand just inside the right edge of the heads (-0.2 against -0.16), and the thick beam
// joins their tops.
Icon Note() {
    return {Disc({-0.42f, -0.52f}, 0.26f), Disc({0.5f, -0.36f}, 0.26f),
            Line({{-0.2f, -0.5f}, {-0.2f, 0.62f}}, 0.14f),
            Line({{0.72f, -0.34f}, {0.72f, 0.8f}}, 0.14f),
            Line({{-0.2f, 0.62f}, {0.72f, 0.8f}}, 0.24f)};
}

Icon Slashed(Icon icon) {
    icon.push_back(Line({{-0.8f, -0.8f}, {0.8f, 0.8f}}, 0.18f));
    return icon;
}

}  // namespace

Icon Play() {
    return {Fill({{-0.5f, -0.75f}, {0.8f, 0.f}, {-0.5f, 0.75f}})};
}

Icon Next() {
    // The shaft stops at 0.55, short of the tip at 0.65, so that its end does not stick out of the
    // head.
    return {Line({{-0.7f, 0.f}, {0.55f, 0.f}}, 0.3f),
            Line({{0.05f, 0.55f}, {0.65f, 0.f}, {0.05f, -0.55f}}, 0.3f)};
}

Icon Replay() {
    std::vector<Vector2> arc = Arc({0, 0}, 0.62f, 60, 350);
    // The arrowhead is built round the arc's first point, at 60 degrees, about (0.31, 0.54). The
    // arc covers 290 degrees, and the open 70 keep the head clear of its tail.
    Vector2 end = arc.front();
    return {Line(arc, 0.26f), Fill({{end.x - 0.38f, end.y + 0.1f},
                                    {end.x + 0.18f, end.y + 0.38f},
                                    {end.x + 0.12f, end.y - 0.26f}})};
}

// The door is a notch in the wall's outline, so no knockout is needed. The walls rise to 0.1, past
// the roof's base at 0.02, so no seam shows between them.
Icon Home() {
    return {Fill({{-0.95f, 0.02f}, {0.f, 0.88f}, {0.95f, 0.02f}}), Fill({{-0.6f, -0.8f},
                                                                         {-0.18f, -0.8f},
                                                                         {-0.18f, -0.3f},
                                                                         {0.18f, -0.3f},
                                                                         {0.18f, -0.8f},
                                                                         {0.6f, -0.8f},
                                                                         {0.6f, 0.1f},
                                                                         {-0.6f, 0.1f}})};
}

Icon Gear() {
    std::vector<Vector2> outline;
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth * 4; ++i) {
        // There are 32 points, 11.25 degrees apart, four to a tooth: two on the outer radius and
        // two on the inner. The half step back puts the first two at -5.6 and 5.6 degrees, which
        // centres a tooth on the right-hand axis.
        float a = 2 * kPi * (static_cast<float>(i) - 0.5f) / (kTeeth * 4);
        float r = (i % 4 == 0 || i % 4 == 1) ? 0.92f : 0.68f;
        outline.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    IconShape hole = Disc({0, 0}, 0.3f);
    hole.knockout = true;
    return {Fill(outline), hole};
}

Icon SoundOn() {
    Icon icon = Speaker();
    icon.push_back(Line(Arc({0.f, 0.f}, 0.38f, -45, 45, 8), 0.13f));
    icon.push_back(Line(Arc({0.f, 0.f}, 0.7f, -45, 45, 10), 0.13f));
    return icon;
}

Icon SoundOff() {
    Icon icon = Speaker();
    icon.push_back(Line({{0.3f, -0.3f}, {0.85f, 0.3f}}, 0.15f));
    icon.push_back(Line({{0.3f, 0.3f}, {0.85f, -0.3f}}, 0.15f));
    return icon;
}

Icon MusicOn() {
    return Note();
}

Icon MusicOff() {
    return Slashed(Note());
}

Icon Bulb() {
    return {Disc({0.f, 0.22f}, 0.58f),
            Fill({{-0.3f, -0.2f}, {0.3f, -0.2f}, {0.22f, -0.52f}, {-0.22f, -0.52f}}),
            Line({{-0.22f, -0.64f}, {0.22f, -0.64f}}, 0.12f),
            Line({{-0.14f, -0.84f}, {0.14f, -0.84f}}, 0.12f)};
}

Icon Skip() {
    // The second triangle's tip at 0.72 runs slightly into the bar, which starts at 0.7, so the
    // two join.
    return {Fill({{-0.85f, -0.62f}, {0.f, 0.f}, {-0.85f, 0.62f}}),
            Fill({{-0.1f, -0.62f}, {0.72f, 0.f}, {-0.1f, 0.62f}}), Box(0.7f, -0.62f, 0.9f, 0.62f)};
}

Icon Video() {
    return {Box(-0.85f, -0.5f, 0.3f, 0.5f), Fill({{0.3f, 0.f}, {0.9f, -0.45f}, {0.9f, 0.45f}})};
}

Icon Tick() {
    return {Line({{-0.62f, 0.02f}, {-0.18f, -0.48f}, {0.68f, 0.55f}}, 0.3f)};
}

Icon Lock() {
    IconShape body = Box(-0.6f, -0.8f, 0.6f, 0.12f);
    IconShape keyhole = Disc({0.f, -0.28f}, 0.14f);
    keyhole.knockout = true;
    // The shackle is a half circle centred on the body's top edge at y = 0.12, so both its ends
    // meet the body. The keyhole comes last because it cuts into the body.
    return {Line(Arc({0.f, 0.12f}, 0.38f, 0, 180, 12), 0.2f), body, keyhole};
}

Icon Star() {
    std::vector<Vector2> outline;
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart, start straight up; even ones are the tips and odd ones the
        // inner corners.
        float a = kPi / 2 + 2 * kPi * static_cast<float>(i) / 10;
        float r = i % 2 == 0 ? 0.95f : 0.4f;
        outline.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return {Fill(outline)};
}

Icon Grid() {
    Icon icon;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Tiles of 0.46 at steps of 0.62 leave gaps of 0.16. The last one ends at -0.85 + 1.24
            // + 0.46 = 0.85, so the grid is centred.
            float x = -0.85f + 0.62f * static_cast<float>(column);
            float y = -0.85f + 0.62f * static_cast<float>(row);
            icon.push_back(Box(x, y, x + 0.46f, y + 0.46f));
        }
    return icon;
}

// The mirror image of Next, with the sign of every x changed; a change to one needs the same in
// the other to keep them a pair.
Icon Back() {
    return {Line({{0.7f, 0.f}, {-0.55f, 0.f}}, 0.3f),
            Line({{-0.05f, 0.55f}, {-0.65f, 0.f}, {-0.05f, -0.55f}}, 0.3f)};
}

Icon Close() {
    return {Line({{-0.6f, -0.6f}, {0.6f, 0.6f}}, 0.3f), Line({{-0.6f, 0.6f}, {0.6f, -0.6f}}, 0.3f)};
}

// One bent line runs through the three points, and a disc sits on each of them.
Icon Share() {
    return {Line({{0.55f, 0.6f}, {-0.5f, 0.f}, {0.55f, -0.6f}}, 0.14f), Disc({0.55f, 0.6f}, 0.26f),
            Disc({-0.5f, 0.f}, 0.26f), Disc({0.55f, -0.6f}, 0.26f)};
}

Icon Spinner() {
    // The arc leaves 70 degrees open; a closed ring would look the same at every angle and its
    // turning would not show.
    return {Line(Arc({0.f, 0.f}, 0.7f, 90, 380, 24), 0.22f)};
}

Icon Hand() {
    // A pointing hand, finger up: fingers and thumb as round strokes, a broad palm.
    const Color skin = Color::FromBytes(255, 236, 214);
    Icon icon = {Line({{0.02f, -0.05f}, {0.02f, 0.86f}}, 0.3f),
                 Line({{0.3f, -0.12f}, {0.3f, 0.3f}}, 0.27f),
                 Line({{0.54f, -0.18f}, {0.54f, 0.18f}}, 0.25f),
                 Line({{-0.26f, -0.34f}, {-0.46f, 0.0f}}, 0.25f),
                 Line({{0.12f, -0.48f}, {0.42f, -0.48f}}, 0.62f)};
    // Line leaves the colour unset, so one pass over the finished list gives all the strokes the
    // same one.
    for (IconShape& shape : icon) shape.color = skin;
    return icon;
}

Icon Bricks() {
    // Mortar lines of two courses of bricks, staggered.
    const Color mortar = Color::FromBytes(92, 80, 72);
    Icon icon = {Line({{-0.92f, 0.f}, {0.92f, 0.f}}, 0.1f)};
    for (float x : {-0.6f, -0.2f, 0.2f, 0.6f}) icon.push_back(Line({{x, 0.08f}, {x, 0.8f}}, 0.1f));
    // These joints are shifted by 0.2 from the upper course, half of the 0.4 between joints.
    for (float x : {-0.8f, -0.4f, 0.f, 0.4f, 0.8f})
        icon.push_back(Line({{x, -0.8f}, {x, -0.08f}}, 0.1f));
    for (IconShape& shape : icon) shape.color = mortar;
    return icon;
}

// The shaft ends at 0.45, a little inside the head, whose base crosses the diagonal at 0.375, so
// no gap shows.
Icon Arrow() {
    // An arrow in flight, feathers and all: only arrows pass the wall it marks.
    return {Line({{-0.7f, -0.7f}, {0.45f, 0.45f}}, 0.14f),
            Fill({{0.75f, 0.75f}, {0.2f, 0.55f}, {0.55f, 0.2f}}),
            Line({{-0.7f, -0.7f}, {-0.85f, -0.35f}}, 0.12f),
            Line({{-0.7f, -0.7f}, {-0.35f, -0.85f}}, 0.12f)};
}

}  // namespace GameIcons

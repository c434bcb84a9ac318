/*
 * Builds one JSON tree from a LevelData and returns it as indented text. Write fills the top level
 * and hands holes, occupants, traps, colliders and fading parts to small helpers that each return
 * or extend a JSON value. Numbers pass through Number and enums through Name, so each has a single
 * spelling. Optional parts are left out when absent, while empty lists are still written as lists.
 * Nothing is checked here: the level is written as it stands.
 */
#include "levels/format/LevelWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "levels/format/LevelNames.h"

namespace levels::format {

using nlohmann::json;

namespace {

// The shortest decimal that reads back as the same float, so that files stay readable
// ("0.3", not "0.30000001192092896").
double Number(float value) {
    // Tries 6 to 9 significant digits and keeps the first text that parses back to the same float;
    // nine are enough for any finite one. For 16777216, six and seven digits give 16777200 and
    // 16777220, and eight give the exact value. "%g" drops trailing zeros, which is why 0.3 stays
    // "0.3".
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // The text is parsed again as a double because the JSON library prints doubles: the double
        // nearest to 0.3 prints as 0.3, while the widened float would show its extra digits.
        if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
    }
    // Reached by NaN, which equals nothing, itself included. The library writes a NaN as null.
    return static_cast<double>(value);
}

json Point(const platform::Vector3& point) {
    return json::array({Number(point.x), Number(point.y), Number(point.z)});
}
json Point(const platform::Vector2& point) {
    return json::array({Number(point.x), Number(point.y)});
}

// One template serves every enum that LevelNames::Name accepts, and the result is copied into a
// string of its own.
std::string Name(auto value) {
    return std::string(LevelNames::Name(value));
}

json Color(const platform::Color& color) {
    auto byte = [](float channel) {
        // Clamping comes first so that a channel above 1 cannot need three hex digits. 0.5 becomes
        // 127.5, which rounds up to 128 and is written as 80. A channel made as n / 255 comes back
        // as n.
        return static_cast<int>(std::lround(std::fmin(std::fmax(channel, 0.f), 1.f) * 255.f));
    };
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(color.r), byte(color.g),
                  byte(color.b), byte(color.a));
    return text;
}

json Collider(const ColliderShape& shape) {
    json collider;
    // The kind decides which single shape key is written, and that key alone tells a reader which
    // shape it is. The offset goes out for all three kinds.
    switch (shape.kind) {
        case ColliderShape::Kind::Circle:
            collider["circle"] = Number(shape.radius);
            break;
        case ColliderShape::Kind::Box:
            collider["box"] = Point(shape.size);
            break;
        case ColliderShape::Kind::Polygon: {
            json points = json::array();
            for (const auto& point : shape.points) points.push_back(Point(point));
            collider["polygon"] = points;
            break;
        }
    }
    collider["offset"] = Point(shape.offset);
    return collider;
}

// Adds its keys to an object the caller has already begun, so a trap in a hole and a free-standing
// trap share the same layout beside their own fields.
void WriteTrap(json& out, const TrapData& trap) {
    out["trap"] = Name(trap.type);
    if (!trap.skeleton.empty()) out["skeleton"] = trap.skeleton;
    // The library turns a braced list into an object only if every element is a pair that starts
    // with a string; any other element here would make the whole list an array.
    out["animations"] = {
        {"idle", trap.idleAnim}, {"attack", trap.attackAnim}, {"die", trap.dieAnim}};
    out["collider"] = Collider(trap.collider);
}

json Outline(const std::vector<platform::Vector3>& points) {
    // Starts as an array so that no points give [] and not null.
    json list = json::array();
    for (const auto& point : points) list.push_back(Point(point));
    return list;
}

json Occupant(const OccupantData& occupant) {
    json out;
    out["kind"] = Name(occupant.kind);
    out["ignoreAttack"] = occupant.ignoreAttack;
    // Each kind writes only the fields that belong to it: a trap has no power, a princess has
    // power alone, and an ally has power and figures but no weapon. Kinds that reach the default
    // go on to the combat fields below, so a new kind lands there too unless it gets its own case.
    switch (occupant.kind) {
        case OccupantKind::Trap:
            if (occupant.trap) WriteTrap(out, *occupant.trap);
            return out;
        case OccupantKind::Princess:
            out["power"] = occupant.power;
            return out;
        case OccupantKind::Ally:
            out["power"] = occupant.power;
            out["figures"] = occupant.figures;
            return out;
        default:
            break;
    }
    out["weapon"] = Name(occupant.weapon);
    out["power"] = occupant.power;
    out["figures"] = occupant.figures;
    if (occupant.dangerZone) {
        // The points are already in world space, and "space" has to say so: without it they would
        // be read as relative to the hole. With the hole at x = 2, a point at x = 3 would then
        // land at x = 5.
        out["dangerZone"] = {{"space", "world"}, {"points", Outline(occupant.dangerZone->points)}};
    }
    if (occupant.kind == OccupantKind::Wolf) {
        out["canMoving"] = occupant.canMoving;
        if (occupant.patrol) {
            out["patrol"] = {{"space", "world"},
                             {"from", Point(occupant.patrol->from)},
                             {"to", Point(occupant.patrol->to)}};
        }
    }
    return out;
}

json Hole(const HoleData& hole) {
    json out;
    out["id"] = hole.id;
    out["position"] = Point(hole.position);
    out["connections"] = hole.connections;
    out["passing"] = hole.passing;
    out["placeWhenAttack"] = hole.placeWhenAttack;
    out["blockWeapon"] = hole.blockWeapon;
    out["tapRadius"] = Number(hole.tapRadius);
    out["slots"] = Outline(hole.slots);
    // An empty hole has no "occupant" key at all.
    if (hole.occupant) out["occupant"] = Occupant(*hole.occupant);
    return out;
}

json Hero(const HeroData& hero) {
    return {{"hole", hero.hole},
            {"weapon", Name(hero.weapon)},
            {"power", hero.power},
            {"figures", hero.figures},
            {"facing", Name(hero.facing)},
            {"isLeftDirection", hero.isLeftDirection},
            {"hitColor", Color(hero.hitColor)}};
}

json FadePart(const FadePartData& part) {
    json connections = json::array();
    for (const auto& record : part.holeConnections) {
        connections.push_back({{"hole", record.hole}, {"connections", record.connections}});
    }
    json pictures = json::array();
    for (const auto& picture : part.pictures) {
        pictures.push_back({{"image", picture.image},
                            {"position", Point(picture.position)},
                            {"rotation", Number(picture.rotation)}});
    }
    return {{"targetHole", part.targetHole},
            {"holeConnections", connections},
            {"holes", part.holes},
            {"pictures", pictures}};
}

}  // namespace

// Keys are stored sorted by name in this JSON type, so the order of the assignments below does not
// show in the text, but the order of list elements is kept.
std::string LevelWriter::Write(const LevelData& level) {
    json out = json::object();
    out["version"] = level.version;
    out["variant"] = Name(level.variant);
    if (level.variant == LevelVariant::Level1_1) {
        out["changeDirectionRuntime"] = level.changeDirectionRuntime;
        out["swapCharactorWeapon"] = level.swapCharactorWeapon;
    }
    out["typeLevel"] = Name(level.typeLevel);
    out["readyPlay"] = level.readyPlay;
    out["graph"] = level.hasGraph;
    // "graph" is written either way, so a level without a graph can be told from one whose node
    // list is empty.
    if (level.hasGraph) out["nodes"] = level.nodes;
    out["listWinHole"] = level.listWinHole;
    json holes = json::array();
    for (const auto& hole : level.holes) holes.push_back(Hole(hole));
    out["holes"] = holes;
    out["hero"] = Hero(level.hero);
    json traps = json::array();
    for (const auto& trap : level.traps) {
        json item = {{"id", trap.id},
                     {"position", Point(trap.position)},
                     {"ignoreAttack", trap.ignoreAttack}};
        // Extends the same object, so the trap's keys sit next to "id" and "position", not in a
        // nested object.
        WriteTrap(item, trap.trap);
        traps.push_back(item);
    }
    out["traps"] = traps;
    json teleports = json::array();
    for (const auto& pair : level.teleports) {
        json item = {{"hole1", pair.hole1}, {"hole2", pair.hole2}, {"shown", pair.shown}};
        if (pair.holeToShow) item["holeToShow"] = *pair.holeToShow;
        teleports.push_back(item);
    }
    out["teleports"] = teleports;
    if (level.dark) {
        out["dark"] = {{"icons", level.dark->icons},
                       {"windowPosition", Point(level.dark->windowPosition)},
                       {"windowSize", Point(level.dark->windowSize)}};
    }
    json fadeParts = json::array();
    for (const auto& part : level.fadeParts) fadeParts.push_back(FadePart(part));
    out["fadeParts"] = fadeParts;
    if (level.tutorial) {
        json hands = json::array();
        for (const auto& hand : level.tutorial->hands) hands.push_back({{"position", Point(hand)}});
        out["tutorial"] = {{"kind", Name(level.tutorial->kind)}, {"hands", hands}};
    }
    out["input"] = {{"swipeThreshold", Number(level.input.swipeThreshold)},
                    {"timeThreshold", Number(level.input.timeThreshold)}};
    // Indents by two spaces and ends the text with a newline. The library throws here if a string
    // is not valid UTF-8.
    return out.dump(2) + "\n";
}

}  // namespace levels::format

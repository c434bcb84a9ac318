/*
 * Turns a parsed JSON level document into a LevelData, refusing bad input with an error that names
 * the place and, for a misspelt enumeration word, lists the accepted ones. Read drives everything:
 * it first collects the hole ids into holeIndex_, then builds the holes, and after them the parts
 * that refer to holes by id. Those parts go through HoleRef and HoleRefs, which look each id up in
 * holeIndex_, so the index must be complete before the first lookup. The dark and tutorial readers
 * also take the half-built level, because they turn hole ids into positions. Any failure leaves by
 * exception, so a caller gets a whole level or none.
 */
#include "levels/format/LevelReader.h"

#include <algorithm>
#include <cstdio>

#include "levels/format/LevelFormatError.h"
#include "levels/format/LevelNames.h"

namespace levels::format {

using nlohmann::json;
using platform::Vector3;

namespace {

// Bounds the traps array as well as the holes.
constexpr size_t kMaxHoles = 256;
constexpr size_t kMaxListed = 256;
constexpr size_t kMaxOutlinePoints = 64;
// Shared by the teleports and fadeParts arrays.
constexpr size_t kMaxPairsAndParts = 64;
// Coordinates are checked against this as they are written in the file. An offset from a hole is
// checked before the hole's position is added, so the resulting point may lie further out than
// 1000.
constexpr float kWorldLimit = 1000.f;
constexpr float kSlotLimit = 10.f;
// Powers are added up as the hero grows; this bound keeps every sum of a level inside int.
constexpr int kMaxPower = 1000000;
// Applies to allies as well as to enemies, bosses and wolves; the hero has the smaller limit
// below.
constexpr int kMaxEnemyFigures = 4;
constexpr int kMaxHeroFigures = 3;
// A wolf turns within 0.1 of a patrol end; closer ends would make it spin on the spot.
constexpr float kMinPatrolLength = 0.2f;

// Builds the message only; the caller decides which place it is reported at. The choices come from
// LevelNames, so the list of accepted words is not repeated here.
std::string Refused(std::string_view what, std::string_view word, const std::string& choices) {
    return "unknown " + std::string(what) + " " + JsonFields::Quote(word) + " (expected " +
           choices + ")";
}

// The type is checked by hand because get<std::string>() on a number or an object would throw the
// JSON library's own exception, which knows nothing of the place in the level file.
std::string Word(const json& value, const std::string& place) {
    if (!value.is_string()) {
        throw LevelFormatError(place, "expected a text, found " + JsonFields::TypeName(value));
    }
    return value.get<std::string>();
}

// Fail has to leave by exception here: the line after it dereferences the optional without another
// test. The other word lookups in this reader follow the same pattern.
WeaponType ReadWeapon(const JsonFields& fields, std::string_view key) {
    std::string word = Word(fields.Get(key), fields.Place(key));
    auto weapon = LevelNames::ParseWeapon(word);
    if (!weapon) fields.Fail(key, Refused("weapon", word, LevelNames::WeaponChoices()));
    return *weapon;
}

// Accepts six or eight hex digits after '#', in either case. "#ff8000" gives red 255, green 128,
// blue 0 and, with no fourth pair, alpha 255; "#ff800080" gives the same colour with alpha 128.
platform::Color ReadColor(const JsonFields& fields, std::string_view key) {
    std::string text = Word(fields.Get(key), fields.Place(key));
    // The whole text is checked before any conversion because std::stoi is too lenient for this:
    // it would read "1g" as 1, accept a sign, and throw its own exception on "zz". The length test
    // comes first, so text[0] is not read from an empty text.
    bool shaped =
        (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        });
    if (!shaped) {
        fields.Fail(key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " +
                             JsonFields::Quote(text));
    }
    // Reads the two digits that start at the given index. Index 0 is '#', so the pairs start at 1,
    // 3, 5 and 7.
    auto channel = [&](size_t at) {
        return static_cast<uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
    };
    uint8_t alpha = text.size() == 9 ? channel(7) : 255;
    return platform::Color::FromBytes(channel(1), channel(3), channel(5), alpha);
}

// A missing field gives the fallback, which is not checked against min and max. A field that is
// present must be an array of exactly two numbers, and each is checked on its own so that an error
// points at the width or the height.
platform::Vector2 ReadSize(const JsonFields& fields, std::string_view key, float min, float max,
                           platform::Vector2 fallback) {
    if (!fields.Has(key)) return fallback;
    const json& value = fields.Get(key);
    std::string place = fields.Place(key);
    if (!value.is_array() || value.size() != 2) {
        throw LevelFormatError(
            place, "expected a size [width, height], found " + JsonFields::TypeName(value));
    }
    return {JsonFields::ReadFloat(value[0], JsonFields::ElementPlace(place, 0), min, max),
            JsonFields::ReadFloat(value[1], JsonFields::ElementPlace(place, 1), min, max)};
}

// Drops z, for shapes that are kept in two dimensions.
platform::Vector2 Flat(const Vector3& point) {
    return {point.x, point.y};
}

}  // namespace

// The order of the steps matters. The variant is needed for the graph check, the hole ids for
// every reference, and the finished holes and hero for the dark and tutorial parts.
LevelData LevelReader::Read(const json& document) {
    JsonFields root(document, "",
                    {"version", "variant", "changeDirectionRuntime", "swapCharactorWeapon",
                     "typeLevel", "readyPlay", "graph", "nodes", "listWinHole", "holes", "traps",
                     "hero", "teleports", "dark", "fadeParts", "tutorial", "input"});
    LevelData level;
    // The range is wide on purpose: a file with version 2 passes it and then gets the clearer
    // message about unsupported versions below.
    int version = root.Int("version", 0, 1 << 30, std::nullopt);
    if (version != kLevelFormatVersion) {
        root.Fail("version", "version " + std::to_string(version) +
                                 " is not supported (this game reads version 1)");
    }
    ReadLevelFields(root, level);

    // Ids are collected in a pass of their own because holes may connect forwards: if the first
    // hole lists the third as a connection, that id must already be known while the first is being
    // read.
    const json& holes = root.Array("holes", kMaxHoles, true);
    if (holes.empty()) root.Fail("holes", "a level needs at least one hole");
    CollectHoleIds(holes);
    for (size_t i = 0; i < holes.size(); ++i) {
        level.holes.push_back(ReadHole(holes[i], JsonFields::ElementPlace("holes", i)));
    }
    level.hero = ReadHero(root.Get("hero"), "hero");

    // Without a graph the node list stays empty, and writing one is refused rather than ignored.
    // Level1_1 cannot do without the graph, so that combination is refused as well.
    level.hasGraph = root.Bool("graph", true);
    if (!level.hasGraph && level.variant == LevelVariant::Level1_1) {
        root.Fail("graph", "a Level1_1 level walks routes, so it needs its graph");
    }
    if (!level.hasGraph && root.Has("nodes")) {
        root.Fail("nodes", "a level without a graph has no node list");
    }
    // A missing list and an empty one differ. With no "nodes" field every hole becomes a node, in
    // file order; with "nodes": [] the level keeps its graph but has no nodes.
    if (root.Has("nodes")) {
        level.nodes = HoleRefs(root, "nodes");
    } else if (level.hasGraph) {
        for (const auto& hole : level.holes) level.nodes.push_back(hole.id);
    }
    level.listWinHole = HoleRefs(root, "listWinHole");

    const json& traps = root.Array("traps", kMaxHoles, false);
    for (size_t i = 0; i < traps.size(); ++i) {
        level.traps.push_back(ReadPassageTrap(traps[i], JsonFields::ElementPlace("traps", i), i));
    }
    const json& teleports = root.Array("teleports", kMaxPairsAndParts, false);
    for (size_t i = 0; i < teleports.size(); ++i) {
        level.teleports.push_back(
            ReadTeleport(teleports[i], JsonFields::ElementPlace("teleports", i)));
    }
    // Must come after the holes and the hero, since the window is placed at the hero's hole when
    // the file gives no position.
    if (root.Has("dark")) level.dark = ReadDark(root.Get("dark"), "dark", level);
    const json& fadeParts = root.Array("fadeParts", kMaxPairsAndParts, false);
    for (size_t i = 0; i < fadeParts.size(); ++i) {
        level.fadeParts.push_back(
            ReadFadePart(fadeParts[i], JsonFields::ElementPlace("fadeParts", i)));
    }
    if (root.Has("tutorial"))
        level.tutorial = ReadTutorial(root.Get("tutorial"), "tutorial", level);
    if (root.Has("input")) level.input = ReadInput(root.Get("input"), "input");

    // A dark level holds taps back until its darkness has settled; the darkness itself makes it
    // ready, so the file must not.
    level.readyPlay = root.Bool("readyPlay", !level.dark.has_value());
    // A dark level that leaves readyPlay out has already been given false, so this refuses just
    // the file that writes true explicitly.
    if (level.dark && level.readyPlay) {
        root.Fail("readyPlay", "a dark level must start with readyPlay false");
    }
    return level;
}

// The variant is settled first because the loop below compares against it. Fields that are left
// out keep the value LevelData starts with, except the two flags, which get their defaults here.
void LevelReader::ReadLevelFields(const JsonFields& root, LevelData& level) {
    if (root.Has("variant")) {
        std::string word = Word(root.Get("variant"), root.Place("variant"));
        auto variant = LevelNames::ParseVariant(word);
        if (!variant) root.Fail("variant", Refused("variant", word, LevelNames::VariantChoices()));
        level.variant = *variant;
    }
    // Even a harmless value is refused: writing "swapCharactorWeapon": false in another variant
    // fails, although it equals the default. The test is on presence, not on the value.
    for (std::string_view key : {"changeDirectionRuntime", "swapCharactorWeapon"}) {
        if (root.Has(key) && level.variant != LevelVariant::Level1_1) {
            root.Fail(key, "only a Level1_1 level has this field");
        }
    }
    level.changeDirectionRuntime = root.Bool("changeDirectionRuntime", true);
    level.swapCharactorWeapon = root.Bool("swapCharactorWeapon", false);
    if (root.Has("typeLevel")) {
        std::string word = Word(root.Get("typeLevel"), root.Place("typeLevel"));
        auto type = LevelNames::ParseTypeLevel(word);
        if (!type) {
            root.Fail("typeLevel", Refused("typeLevel", word, LevelNames::TypeLevelChoices()));
        }
        level.typeLevel = *type;
    }
}

// Fills holeIndex_, which maps each id to its position in the array. It looks at nothing but the
// id; the remaining fields are left to ReadHole.
void LevelReader::CollectHoleIds(const json& holes) {
    for (size_t i = 0; i < holes.size(); ++i) {
        std::string place = JsonFields::ElementPlace("holes", i);
        // Tested before the lookup of 'id', because contains() answers false on a value that is
        // not an object, and a plain number would then be reported as a missing field.
        if (!holes[i].is_object()) {
            throw LevelFormatError(place,
                                   "expected an object, found " + JsonFields::TypeName(holes[i]));
        }
        if (!holes[i].contains("id")) throw LevelFormatError(place, "missing field 'id'");
        std::string id = JsonFields::ReadId(holes[i]["id"], place + ".id");
        // emplace keeps the first entry when the id is already there and returns an iterator to
        // it. If elements 0 and 3 share an id, the error is placed at element 3 and names element
        // 0 as the earlier one.
        auto [it, added] = holeIndex_.emplace(id, i);
        if (!added) {
            throw LevelFormatError(place + ".id",
                                   "hole " + JsonFields::Quote(id) + " is already " +
                                       JsonFields::ElementPlace("holes", it->second));
        }
    }
}

// Needs CollectHoleIds to have run, since the connections are looked up while the hole is read.
// The position is read before the occupant because danger zones and patrols are given relative to
// it.
HoleData LevelReader::ReadHole(const json& value, const std::string& place) {
    JsonFields fields(value, place,
                      {"id", "position", "connections", "passing", "placeWhenAttack", "blockWeapon",
                       "slots", "tapRadius", "occupant"});
    HoleData hole;
    hole.id = fields.Id("id");
    hole.position = fields.Point("position", kWorldLimit, std::nullopt);
    holePosition_[hole.id] = hole.position;
    hole.connections = HoleRefs(fields, "connections");
    hole.passing = fields.Bool("passing", false);
    hole.placeWhenAttack = fields.Bool("placeWhenAttack", true);
    hole.blockWeapon = fields.Bool("blockWeapon", false);
    hole.tapRadius = fields.Float("tapRadius", 0.05f, 5.f, 0.6f);
    // Three cases: no field gives the default slots, an empty array gives a hole with no slots,
    // and otherwise there must be exactly nine. Five slots are refused rather than filled up.
    if (fields.Has("slots")) {
        const json& slots = fields.Array("slots", 9, true);
        if (!slots.empty() && slots.size() != 9) {
            fields.Fail("slots",
                        "give all nine slots or none (found " + std::to_string(slots.size()) + ")");
        }
        for (size_t i = 0; i < slots.size(); ++i) {
            hole.slots.push_back(JsonFields::ReadPoint(
                slots[i], JsonFields::ElementPlace(fields.Place("slots"), i), kSlotLimit));
        }
    } else {
        hole.slots = DefaultSlots();
    }
    if (fields.Has("occupant")) {
        hole.occupant =
            ReadOccupant(fields.Get("occupant"), fields.Place("occupant"), hole.position);
    }
    return hole;
}

// The kind is read straight from the JSON before any JsonFields is made, because the list of
// fields, and the name used for the occupant, depend on it.
OccupantData LevelReader::ReadOccupant(const json& value, const std::string& place,
                                       const Vector3& holePosition) {
    if (!value.is_object()) {
        throw LevelFormatError(place, "expected an object, found " + JsonFields::TypeName(value));
    }
    if (!value.contains("kind")) throw LevelFormatError(place, "missing field 'kind'");
    std::string word = Word(value["kind"], place + ".kind");
    auto kind = LevelNames::ParseKind(word);
    if (!kind) {
        throw LevelFormatError(place + ".kind", Refused("kind", word, LevelNames::KindChoices()));
    }
    OccupantData occupant;
    occupant.kind = *kind;
    switch (*kind) {
        case OccupantKind::Enemy:
        case OccupantKind::Boss: {
            JsonFields fields(value, place,
                              {"kind", "weapon", "power", "figures", "ignoreAttack", "dangerZone"},
                              *kind == OccupantKind::Enemy ? "an enemy" : "a boss");
            ReadFighter(fields, occupant, holePosition);
            break;
        }
        case OccupantKind::Wolf: {
            JsonFields fields(value, place,
                              {"kind", "weapon", "power", "figures", "ignoreAttack", "dangerZone",
                               "patrol", "canMoving"},
                              "a wolf");
            ReadFighter(fields, occupant, holePosition);
            if (fields.Has("patrol")) {
                occupant.patrol =
                    ReadPatrol(fields.Get("patrol"), fields.Place("patrol"), holePosition);
            }
            // Giving a patrol is enough to make the wolf move. A file may set canMoving to false
            // and still keep the end points, but true without a patrol is refused, as there would
            // be nowhere to walk to.
            occupant.canMoving = fields.Bool("canMoving", occupant.patrol.has_value());
            if (occupant.canMoving && !occupant.patrol) {
                fields.Fail("canMoving", "a wolf that patrols needs its 'patrol' end points");
            }
            break;
        }
        case OccupantKind::Ally: {
            JsonFields fields(value, place, {"kind", "weapon", "power", "figures", "ignoreAttack"},
                              "an ally");
            // The weapon is fixed, so the field may be left out. It is still read when present, so
            // that a misspelt word or a real weapon is reported instead of being silently dropped.
            occupant.weapon = WeaponType::NoneWeapon;
            if (fields.Has("weapon") && ReadWeapon(fields, "weapon") != WeaponType::NoneWeapon) {
                fields.Fail("weapon",
                            "an ally carries NoneWeapon; use kind 'enemy' for an armed one");
            }
            occupant.power = fields.Int("power", 0, kMaxPower, std::nullopt);
            occupant.figures = fields.Int("figures", 1, kMaxEnemyFigures, 1);
            occupant.ignoreAttack = fields.Bool("ignoreAttack", false);
            break;
        }
        case OccupantKind::Princess: {
            JsonFields fields(value, place, {"kind", "power", "ignoreAttack"}, "a princess");
            occupant.weapon = WeaponType::NoneWeapon;
            occupant.power = fields.Int("power", 0, kMaxPower, 0);
            // The walking hero passes into her hole instead of fighting her.
            occupant.ignoreAttack = fields.Bool("ignoreAttack", true);
            break;
        }
        case OccupantKind::Trap: {
            JsonFields fields(
                value, place,
                {"kind", "trap", "ignoreAttack", "skeleton", "animations", "collider"}, "a trap");
            occupant.weapon = WeaponType::NoneWeapon;
            occupant.ignoreAttack = fields.Bool("ignoreAttack", false);
            occupant.trap = ReadTrap(fields);
            break;
        }
    }
    return occupant;
}

// Shared by enemies, bosses and wolves; occupant.kind must be set before the call because the
// weapon rules depend on it.
void LevelReader::ReadFighter(const JsonFields& fields, OccupantData& occupant,
                              const Vector3& holePosition) {
    // An enemy must name its weapon. A boss or wolf may leave it out and keeps the one
    // OccupantData starts with, which then goes through the same NoneWeapon check as a written
    // one.
    bool weaponRequired = occupant.kind == OccupantKind::Enemy;
    if (fields.Has("weapon") || weaponRequired) {
        occupant.weapon = ReadWeapon(fields, "weapon");
    }
    if (occupant.weapon == WeaponType::NoneWeapon) {
        fields.Fail("weapon", occupant.kind == OccupantKind::Enemy
                                  ? "an enemy carries a weapon; use kind 'ally' for NoneWeapon"
                                  : "this kind fights, so it cannot carry NoneWeapon");
    }
    occupant.power = fields.Int("power", 0, kMaxPower, std::nullopt);
    occupant.figures = fields.Int("figures", 1, kMaxEnemyFigures, 1);
    occupant.ignoreAttack = fields.Bool("ignoreAttack", false);
    if (fields.Has("dangerZone")) {
        occupant.dangerZone =
            ReadDangerZone(fields.Get("dangerZone"), fields.Place("dangerZone"), holePosition);
    }
}

// Used for traps inside a hole and for those in passages. It reads from the caller's JsonFields,
// so both callers must list trap, skeleton, animations and collider among their fields.
TrapData LevelReader::ReadTrap(const JsonFields& fields) {
    TrapData trap;
    std::string word = Word(fields.Get("trap"), fields.Place("trap"));
    auto type = LevelNames::ParseTrap(word);
    if (!type) fields.Fail("trap", Refused("trap", word, LevelNames::TrapChoices()));
    trap.type = *type;
    trap.skeleton = fields.Text("skeleton", "");
    // Each animation can be replaced separately: the current value of the member is passed as the
    // fallback, so giving just "attack" leaves idle and die as they were.
    if (fields.Has("animations")) {
        JsonFields animations(fields.Get("animations"), fields.Place("animations"),
                              {"idle", "attack", "die"});
        trap.idleAnim = animations.Text("idle", trap.idleAnim);
        trap.attackAnim = animations.Text("attack", trap.attackAnim);
        trap.dieAnim = animations.Text("die", trap.dieAnim);
    }
    if (fields.Has("collider")) {
        trap.collider = ReadCollider(fields.Get("collider"), fields.Place("collider"));
    }
    return trap;
}

ColliderShape LevelReader::ReadCollider(const json& value, const std::string& place) {
    JsonFields fields(value, place, {"circle", "box", "polygon", "offset"});
    // Each Has counts as 0 or 1, so the sum is the number of shapes given. Both no shape and two
    // shapes at once fail the test, and the last branch below can then take the polygon for
    // granted.
    int shapes = fields.Has("circle") + fields.Has("box") + fields.Has("polygon");
    if (shapes != 1) {
        throw LevelFormatError(place, "give exactly one of 'circle', 'box' or 'polygon'");
    }
    ColliderShape shape;
    if (fields.Has("circle")) {
        shape.kind = ColliderShape::Kind::Circle;
        shape.radius = fields.Float("circle", 0.01f, 50.f, std::nullopt);
    } else if (fields.Has("box")) {
        shape.kind = ColliderShape::Kind::Box;
        // The fallback is unused, since the field is known to be present in this branch.
        shape.size = ReadSize(fields, "box", 0.01f, 100.f, {});
    } else {
        shape.kind = ColliderShape::Kind::Polygon;
        const json& points = fields.Array("polygon", kMaxOutlinePoints, true);
        if (points.size() < 3) {
            fields.Fail("polygon", "a polygon needs at least three points, found " +
                                       std::to_string(points.size()));
        }
        for (size_t i = 0; i < points.size(); ++i) {
            shape.points.push_back(Flat(JsonFields::ReadPoint(
                points[i], JsonFields::ElementPlace(fields.Place("polygon"), i), 50.f)));
        }
    }
    shape.offset = Flat(fields.Point("offset", 50.f, Vector3{}));
    return shape;
}

// Points are local unless the file says otherwise. A word other than the two accepted ones is an
// error, not a silent return to local, which would shift the whole shape.
bool LevelReader::ReadsWorldSpace(const JsonFields& fields) const {
    if (!fields.Has("space")) return false;
    std::string word = Word(fields.Get("space"), fields.Place("space"));
    if (word != "local" && word != "world") {
        fields.Fail("space",
                    "unknown space " + JsonFields::Quote(word) + " (expected local or world)");
    }
    return word == "world";
}

DangerZone LevelReader::ReadDangerZone(const json& value, const std::string& place,
                                       const Vector3& holePosition) {
    JsonFields fields(value, place, {"points", "space"});
    // World points get a zero origin, so both cases share the same addition below. With the hole
    // at (3, 2), a local point (1, 0) ends up at (4, 2), while a world point (1, 0) stays put.
    Vector3 origin = ReadsWorldSpace(fields) ? Vector3{} : holePosition;
    const json& points = fields.Array("points", kMaxOutlinePoints, true);
    if (points.size() < 3) {
        fields.Fail("points", "an outline needs at least three points, found " +
                                  std::to_string(points.size()));
    }
    DangerZone zone;
    for (size_t i = 0; i < points.size(); ++i) {
        Vector3 point = JsonFields::ReadPoint(
            points[i], JsonFields::ElementPlace(fields.Place("points"), i), kWorldLimit);
        zone.points.push_back(origin + point);
    }
    return zone;
}

Patrol LevelReader::ReadPatrol(const json& value, const std::string& place,
                               const Vector3& holePosition) {
    JsonFields fields(value, place, {"from", "to", "space"});
    Vector3 origin = ReadsWorldSpace(fields) ? Vector3{} : holePosition;
    Patrol patrol;
    patrol.from = origin + fields.Point("from", kWorldLimit, std::nullopt);
    patrol.to = origin + fields.Point("to", kWorldLimit, std::nullopt);
    float dx = patrol.to.x - patrol.from.x;
    float dy = patrol.to.y - patrol.from.y;
    // Compares squares, which spares a square root: the limit 0.2 becomes 0.04. Ends that differ
    // by 0.1 in both x and y give 0.02 and are refused, while 0.2 in both gives 0.08 and passes. A
    // difference in z does not count.
    if (dx * dx + dy * dy < kMinPatrolLength * kMinPatrolLength) {
        fields.Fail("to", "the patrol ends must lie at least 0.2 apart");
    }
    return patrol;
}

HeroData LevelReader::ReadHero(const json& value, const std::string& place) {
    JsonFields fields(
        value, place,
        {"hole", "weapon", "power", "figures", "facing", "isLeftDirection", "hitColor"},
        "the hero");
    HeroData hero;
    // The hero's hole is checked against the index here, which is what lets ReadDark find its
    // position later.
    hero.hole = HoleRef(fields, "hole");
    hero.weapon = ReadWeapon(fields, "weapon");
    if (hero.weapon == WeaponType::NoneWeapon) {
        fields.Fail("weapon", "the hero carries a weapon, not NoneWeapon");
    }
    hero.power = fields.Int("power", 0, kMaxPower, std::nullopt);
    hero.figures = fields.Int("figures", 1, kMaxHeroFigures, 1);
    if (fields.Has("facing")) {
        std::string word = Word(fields.Get("facing"), fields.Place("facing"));
        auto facing = LevelNames::ParseDirection(word);
        if (!facing) fields.Fail("facing", Refused("facing", word, LevelNames::DirectionChoices()));
        hero.facing = *facing;
    }
    hero.isLeftDirection = fields.Bool("isLeftDirection", false);
    if (fields.Has("hitColor")) hero.hitColor = ReadColor(fields, "hitColor");
    return hero;
}

PassageTrapData LevelReader::ReadPassageTrap(const json& value, const std::string& place,
                                             size_t index) {
    JsonFields fields(
        value, place,
        {"id", "position", "trap", "ignoreAttack", "skeleton", "animations", "collider"}, "a trap");
    PassageTrapData trap;
    // The generated id counts from one, so the first element without an id becomes "trap1" and the
    // third "trap3", whether or not the ones before it have ids of their own.
    trap.id = fields.Has("id") ? fields.Id("id") : "trap" + std::to_string(index + 1);
    trap.position = fields.Point("position", kWorldLimit, std::nullopt);
    trap.ignoreAttack = fields.Bool("ignoreAttack", false);
    trap.trap = ReadTrap(fields);
    return trap;
}

TeleportPairData LevelReader::ReadTeleport(const json& value, const std::string& place) {
    JsonFields fields(value, place, {"hole1", "hole2", "holeToShow", "shown"}, "a teleport");
    TeleportPairData pair;
    pair.hole1 = HoleRef(fields, "hole1");
    pair.hole2 = HoleRef(fields, "hole2");
    // Compared after both ids have been found to exist, so an unknown hole is reported as such
    // before this rule is applied.
    if (pair.hole1 == pair.hole2) {
        fields.Fail("hole2", "a teleport joins two different holes");
    }
    if (fields.Has("holeToShow")) pair.holeToShow = HoleRef(fields, "holeToShow");
    // A pair that waits to be revealed starts hidden unless the file says otherwise.
    pair.shown = fields.Bool("shown", !pair.holeToShow.has_value());
    return pair;
}

// The level passed in must already hold its holes and hero. Every field is optional: no icons
// gives an empty list, and the window size falls back to the one DarkData starts with.
DarkData LevelReader::ReadDark(const json& value, const std::string& place,
                               const LevelData& level) {
    JsonFields fields(value, place, {"icons", "windowPosition", "windowSize"});
    DarkData dark;
    dark.icons = HoleRefs(fields, "icons");
    int heroHole = level.FindHole(level.hero.hole);
    Vector3 heroPosition = heroHole >= 0 ? level.holes[heroHole].position : Vector3{};
    dark.windowPosition = fields.Point("windowPosition", kWorldLimit, heroPosition);
    dark.windowSize = ReadSize(fields, "windowSize", 1.f, 10000.f, dark.windowSize);
    return dark;
}

// The target hole is required, while the three lists may be empty. Every hole named here must
// exist in the level, including those inside the nested connections.
FadePartData LevelReader::ReadFadePart(const json& value, const std::string& place) {
    JsonFields fields(value, place, {"targetHole", "holeConnections", "holes", "pictures"},
                      "a fading part");
    FadePartData part;
    part.targetHole = HoleRef(fields, "targetHole");
    const json& connections = fields.Array("holeConnections", kMaxListed, false);
    for (size_t i = 0; i < connections.size(); ++i) {
        part.holeConnections.push_back(ReadHoleConnection(
            connections[i], JsonFields::ElementPlace(fields.Place("holeConnections"), i)));
    }
    part.holes = HoleRefs(fields, "holes");
    const json& pictures = fields.Array("pictures", kMaxListed, false);
    for (size_t i = 0; i < pictures.size(); ++i) {
        JsonFields picture(pictures[i], JsonFields::ElementPlace(fields.Place("pictures"), i),
                           {"image", "position", "rotation"}, "a picture");
        // The image and position have no fallback; the rotation is 0 when left out and may go up
        // to 360 either way.
        part.pictures.push_back({picture.Text("image", std::nullopt),
                                 picture.Point("position", kWorldLimit, std::nullopt),
                                 picture.Float("rotation", -360.f, 360.f, 0.f)});
    }
    return part;
}

HoleConnectionData LevelReader::ReadHoleConnection(const json& value, const std::string& place) {
    JsonFields fields(value, place, {"hole", "connections"});
    HoleConnectionData connection;
    connection.hole = HoleRef(fields, "hole");
    connection.connections = HoleRefs(fields, "connections");
    return connection;
}

// The number of hands must match the kind exactly: two for TutorialLevel2 and one for the others.
// It is checked before any hand is read, so a wrong count is reported ahead of a mistake inside a
// hand.
TutorialData LevelReader::ReadTutorial(const json& value, const std::string& place,
                                       const LevelData& level) {
    JsonFields fields(value, place, {"kind", "hands"}, "a tutorial");
    TutorialData tutorial;
    std::string word = Word(fields.Get("kind"), fields.Place("kind"));
    auto kind = LevelNames::ParseTutorial(word);
    if (!kind) fields.Fail("kind", Refused("tutorial", word, LevelNames::TutorialChoices()));
    tutorial.kind = *kind;
    size_t wanted = tutorial.kind == TutorialKind::TutorialLevel2 ? 2 : 1;
    const json& hands = fields.Array("hands", kMaxListed, true);
    if (hands.size() != wanted) {
        fields.Fail("hands", std::string(LevelNames::Name(tutorial.kind)) + " has " +
                                 std::to_string(wanted) + (wanted == 1 ? " hand" : " hands") +
                                 ", found " + std::to_string(hands.size()));
    }
    for (size_t i = 0; i < hands.size(); ++i) {
        tutorial.hands.push_back(
            ReadHand(hands[i], JsonFields::ElementPlace(fields.Place("hands"), i), level));
    }
    return tutorial;
}

// A hand is placed either at a fixed position or relative to a hole. With the hole at (3, 2) and
// an offset of (0, 1) it lands at (3, 3); without an offset it sits on the hole itself.
Vector3 LevelReader::ReadHand(const json& value, const std::string& place, const LevelData& level) {
    JsonFields fields(value, place, {"hole", "offset", "position"}, "a hand");
    // The two flags are equal when both fields are given or neither is, so one comparison refuses
    // both cases.
    if (fields.Has("hole") == fields.Has("position")) {
        throw LevelFormatError(place, "give either 'hole' or 'position'");
    }
    if (fields.Has("position")) {
        if (fields.Has("offset")) fields.Fail("offset", "an offset goes with 'hole'");
        return fields.Point("position", kWorldLimit, std::nullopt);
    }
    std::string hole = HoleRef(fields, "hole");
    // The index from FindHole is used unchecked. This holds because HoleRef has just found the id
    // in holeIndex_, and level.holes was filled from the same array before the tutorial was read.
    return level.holes[level.FindHole(hole)].position +
           fields.Point("offset", kWorldLimit, Vector3{});
}

// Each threshold falls back to the value InputData starts with, so a file can change one and leave
// the other. Zero is accepted for both.
InputData LevelReader::ReadInput(const json& value, const std::string& place) {
    JsonFields fields(value, place, {"swipeThreshold", "timeThreshold"});
    InputData input;
    input.swipeThreshold = fields.Float("swipeThreshold", 0.f, 10000.f, input.swipeThreshold);
    input.timeThreshold = fields.Float("timeThreshold", 0.f, 60.f, input.timeThreshold);
    return input;
}

// The one place where a reference is compared with the known holes; single references and lists
// both end up here.
std::string LevelReader::ReadHoleRef(const json& value, const std::string& place) const {
    std::string id = JsonFields::ReadId(value, place);
    if (!holeIndex_.contains(id)) throw LevelFormatError(place, "no hole " + JsonFields::Quote(id));
    return id;
}

std::string LevelReader::HoleRef(const JsonFields& fields, std::string_view key) const {
    return ReadHoleRef(fields.Get(key), fields.Place(key));
}

// Keeps the order of the file and refuses repeats. Each id is searched for among those already
// accepted, which is cheap enough with at most 256 entries. If elements 1 and 4 name the same
// hole, the error is placed at 4 and points back to 1.
std::vector<std::string> LevelReader::ReadHoleRefs(const json& value,
                                                   const std::string& place) const {
    const json& list = JsonFields::ReadArray(value, place, kMaxListed);
    std::vector<std::string> ids;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string elementPlace = JsonFields::ElementPlace(place, i);
        std::string id = ReadHoleRef(list[i], elementPlace);
        auto earlier = std::find(ids.begin(), ids.end(), id);
        if (earlier != ids.end()) {
            throw LevelFormatError(
                elementPlace, "hole " + JsonFields::Quote(id) + " is listed twice (also at " +
                                  JsonFields::ElementPlace(place, earlier - ids.begin()) + ")");
        }
        ids.push_back(id);
    }
    return ids;
}

std::vector<std::string> LevelReader::HoleRefs(const JsonFields& fields,
                                               std::string_view key) const {
    // A missing list counts as empty, which makes every list read through here optional. A caller
    // that must tell the two apart has to ask Has itself, as Read does for "nodes".
    if (!fields.Has(key)) return {};
    return ReadHoleRefs(fields.Get(key), fields.Place(key));
}

}  // namespace levels::format

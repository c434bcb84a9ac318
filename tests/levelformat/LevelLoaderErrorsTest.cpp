/*
 * Checks that the level loader turns bad input into one exact line of text that starts with the
 * file's name and gives the place of the fault. Faults in the data come from a table: each entry
 * edits a fresh copy of one valid level, which is then written to text and loaded. Faults that a
 * parsed document cannot hold, such as a key written twice or broken syntax, are given as raw text
 * instead. Separate tests cover level numbers, absent files, the size limit, and data that loads
 * with warnings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "LevelFixtures.h"
#include "levels/format/LevelLoader.h"

using levels::format::LevelLoader;
using nlohmann::json;

namespace {

// A small valid level: the hero in "a", an enemy in "b", both ways connected.
json BaseLevel() {
    // Parsed anew on every call, so the edits of one case cannot leak into the next.
    return json::parse(levelformat_test::ReadFixture("minimal.json"));
}

// One way to spoil the valid level: "what" labels a failed check, "edit" changes the document in
// place, and "line" is the whole expected error, compared exactly.
struct EditCase {
    const char* what;
    std::function<void(json&)> edit;
    const char* line;
};

// Gives a reference into the level, so a case can change one field or assign a whole new occupant.
// Indexing creates absent keys, so the path must match the layout of minimal.json: the occupant
// sits in the second hole, hence the "holes[1].occupant" in the expected lines.
json& Enemy(json& level) {
    return level["holes"][1]["occupant"];
}

// In these edits a braced list becomes an object only when each of its entries is a pair that
// starts with a string; otherwise it becomes a list. So {{"kind", "trap"}, ...} is an object,
// while {{0, 0}, {1, 0}} is a list of points. Keep the brace depth when changing a case, or it
// will test another shape of data.
const EditCase kEditCases[] = {
    {"connection to a missing hole", [](json& l) { l["holes"][0]["connections"][0] = "h12"; },
     "Level7.json: holes[0].connections[0]: no hole 'h12'"},
    {"duplicate hole id", [](json& l) { l["holes"][1]["id"] = "a"; },
     "Level7.json: holes[1].id: hole 'a' is already holes[0]"},
    {"duplicated node",
     [](json& l) {
         // The error is placed at the repeat, nodes[2], and points back to the first use,
         // nodes[0].
         l["nodes"] = {"a", "b", "a"};
     },
     "Level7.json: nodes[2]: hole 'a' is listed twice (also at nodes[0])"},
    {"connected hole left out of the nodes", [](json& l) { l["nodes"] = {"a"}; },
     "Level7.json: nodes: hole 'b' is missing (it is connected from 'a')"},
    {"unknown occupant kind", [](json& l) { Enemy(l)["kind"] = "dragon"; },
     "Level7.json: holes[1].occupant.kind: unknown kind 'dragon' (expected enemy, ally, boss, "
     "wolf, princess or trap)"},
    {"negative power", [](json& l) { Enemy(l)["power"] = -3; },
     "Level7.json: holes[1].occupant.power: must be 0 to 1000000, found -3"},
    {"power beyond any sum the game can add", [](json& l) { Enemy(l)["power"] = 5000000000LL; },
     "Level7.json: holes[1].occupant.power: must be 0 to 1000000, found 5000000000"},
    {"fractional power", [](json& l) { l["hero"]["power"] = 5.5; },
     "Level7.json: hero.power: expected a whole number from 0 to 1000000, found 5.5"},
    {"power as text", [](json& l) { l["hero"]["power"] = "5"; },
     "Level7.json: hero.power: expected a whole number, found the text '5'"},
    {"outline of two points",
     [](json& l) {
         // Two points, one fewer than the smallest outline accepted, which is three.
         Enemy(l)["dangerZone"] = {{"points", {{0, 0}, {1, 0}}}};
     },
     "Level7.json: holes[1].occupant.dangerZone.points: an outline needs at least three points, "
     "found 2"},
    {"misspelt field", [](json& l) { l["holes"][0]["passsing"] = true; },
     "Level7.json: holes[0]: unknown field 'passsing'"},
    {"field of another kind",
     [](json& l) {
         // Replaces the whole occupant, so the enemy's old fields do not add errors of their own;
         // "power" is then the one field that a trap does not have.
         Enemy(l) = {{"kind", "trap"}, {"trap", "Stone"}, {"power", 2}};
     },
     "Level7.json: holes[1].occupant: a trap has no field 'power'"},
    {"patrol on a plain enemy",
     [](json& l) {
         // The patrol itself is well formed, with two ends 1 apart, so the refusal comes from the
         // occupant's kind. The wolf cases further down show the kind that does patrol.
         Enemy(l)["patrol"] = {{"from", {0, 0}}, {"to", {1, 0}}};
     },
     "Level7.json: holes[1].occupant: an enemy has no field 'patrol'"},
    {"unsupported version", [](json& l) { l["version"] = 2; },
     "Level7.json: version: version 2 is not supported (this game reads version 1)"},
    {"no hero", [](json& l) { l.erase("hero"); }, "Level7.json: missing field 'hero'"},
    {"hero standing on an occupant", [](json& l) { l["hero"]["hole"] = "b"; },
     "Level7.json: hero.hole: hole 'b' holds an occupant; the hero starts in an empty hole"},
    {"hero with four figures", [](json& l) { l["hero"]["figures"] = 4; },
     "Level7.json: hero.figures: must be 1 to 3, found 4"},
    {"unarmed hero", [](json& l) { l["hero"]["weapon"] = "NoneWeapon"; },
     "Level7.json: hero.weapon: the hero carries a weapon, not NoneWeapon"},
    {"unknown weapon", [](json& l) { Enemy(l)["weapon"] = "Axe"; },
     "Level7.json: holes[1].occupant.weapon: unknown weapon 'Axe' (expected Sword, Archery, "
     "Spear, Mace, Shield, SwordShield or NoneWeapon)"},
    {"unarmed enemy", [](json& l) { Enemy(l)["weapon"] = "NoneWeapon"; },
     "Level7.json: holes[1].occupant.weapon: an enemy carries a weapon; use kind 'ally' for "
     "NoneWeapon"},
    {"armed ally",
     [](json& l) {
         // The weapon name is a known one, so the refusal is about the pairing of kind and weapon.
         // It is the mirror of the unarmed enemy above.
         Enemy(l) = {{"kind", "ally"}, {"weapon", "Mace"}, {"power", 1}};
     },
     "Level7.json: holes[1].occupant.weapon: an ally carries NoneWeapon; use kind 'enemy' for an "
     "armed one"},
    {"wolf told to patrol without ends",
     [](json& l) {
         // Asks for movement but gives no "patrol" field, so there are no ends to walk between.
         Enemy(l) = {{"kind", "wolf"}, {"power", 1}, {"canMoving", true}};
     },
     "Level7.json: holes[1].occupant.canMoving: a wolf that patrols needs its 'patrol' end points"},
    {"patrol ends on one spot",
     [](json& l) {
         // The ends lie 0.1 apart along x, under the least distance of 0.2.
         Enemy(l) = {
             {"kind", "wolf"}, {"power", 1}, {"patrol", {{"from", {0, 0}}, {"to", {0.1, 0}}}}};
     },
     "Level7.json: holes[1].occupant.patrol.to: the patrol ends must lie at least 0.2 apart"},
    {"position given as a word", [](json& l) { l["holes"][0]["position"] = "left"; },
     "Level7.json: holes[0].position: expected a point [x, y] or [x, y, z], found the text 'left'"},
    {"position far off the board",
     [](json& l) {
         // The x of 0 is in range, so the path ends in [1], the y entry. The value is echoed in
         // short form, as 1e+09.
         l["holes"][0]["position"] = {0, 1e9};
     },
     "Level7.json: holes[0].position[1]: must be -1000 to 1000, found 1e+09"},
    {"three slots",
     [](json& l) {
         // Slots are all or nothing: these three are well-formed points, yet only nine or an empty
         // list can pass the count.
         l["holes"][0]["slots"] = {{0, 0}, {1, 0}, {2, 0}};
     },
     "Level7.json: holes[0].slots: give all nine slots or none (found 3)"},
    {"no slots where figures stand", [](json& l) { l["holes"][1]["slots"] = json::array(); },
     "Level7.json: holes[1].slots: this hole receives figures (it holds an occupant), so it needs "
     "its nine slots; leave 'slots' out for the default ones"},
    {"bad id", [](json& l) { l["holes"][0]["id"] = "a b"; },
     "Level7.json: holes[0].id: bad id 'a b' (use 1 to 64 letters, digits, '_', '-' or '.')"},
    {"win hole listed twice",
     [](json& l) {
         // The same rule as for repeated nodes: the second entry is the one reported, with the
         // index of the first.
         l["listWinHole"] = {"b", "b"};
     },
     "Level7.json: listWinHole[1]: hole 'b' is listed twice (also at listWinHole[0])"},
    {"Level1_1 field on a Level1_2 level",
     [](json& l) {
         // The variant must change too, since the base level is a Level1_1 one, where the field is
         // allowed.
         l["variant"] = "Level1_2";
         l["swapCharactorWeapon"] = true;
     },
     "Level7.json: swapCharactorWeapon: only a Level1_1 level has this field"},
    {"tap-to-move level without a graph", [](json& l) { l["graph"] = false; },
     "Level7.json: graph: a Level1_1 level walks routes, so it needs its graph"},
    {"empty tappable hole in a Level1_2 level",
     [](json& l) {
         // Adds a third hole, so the error names holes[2]. It has neither an occupant nor
         // "passing", the two ways the expected line offers to make such a hole valid.
         l["variant"] = "Level1_2";
         l["holes"].push_back({{"id", "c"}, {"position", {4, 0}}});
     },
     "Level7.json: holes[2]: in a Level1_2 level a hole the hero can tap needs an occupant (or "
     "\"passing\": true)"},
    {"dark level ready at once",
     [](json& l) {
         // Sets readyPlay to true outright: a dark level that leaves the field out loads with
         // false, as the full.json defaults test shows.
         l["dark"] = {{"icons", {"b"}}};
         l["readyPlay"] = true;
     },
     "Level7.json: readyPlay: a dark level must start with readyPlay false"},
    {"teleport into itself",
     [](json& l) {
         // The three opening braces are the list, its one teleport object and the first key pair.
         // Hole "a" exists, so the refusal is about joining it to itself, not about an unknown id.
         l["teleports"] = {{{"hole1", "a"}, {"hole2", "a"}}};
     },
     "Level7.json: teleports[0].hole2: a teleport joins two different holes"},
    {"second tutorial with one hand",
     [](json& l) {
         // The kind fixes the number of hands: TutorialLevel2 needs 2 and the list holds 1.
         l["tutorial"] = {{"kind", "TutorialLevel2"}, {"hands", {{{"hole", "b"}}}}};
     },
     "Level7.json: tutorial.hands: TutorialLevel2 has 2 hands, found 1"},
    {"hand both on a hole and at a point",
     [](json& l) {
         // Hole "b" and the point are each valid alone; giving both leaves two answers for where
         // the hand stands.
         l["tutorial"] = {{"kind", "TutorialLevel1"},
                          {"hands", {{{"hole", "b"}, {"position", {0, 0}}}}}};
     },
     "Level7.json: tutorial.hands[0]: give either 'hole' or 'position'"},
    {"collider with two shapes",
     [](json& l) {
         // Both shapes are well formed, so what is refused is having two of them.
         Enemy(l) = {
             {"kind", "trap"}, {"trap", "Stone"}, {"collider", {{"circle", 0.5}, {"box", {1, 1}}}}};
     },
     "Level7.json: holes[1].occupant.collider: give exactly one of 'circle', 'box' or 'polygon'"},
    {"unknown trap",
     [](json& l) {
         // The kind is valid and the name inside it is not, so the error lands on the inner "trap"
         // field.
         Enemy(l) = {{"kind", "trap"}, {"trap", "Lava"}};
     },
     "Level7.json: holes[1].occupant.trap: unknown trap 'Lava' (expected PunjiStick, WaterHole, "
     "Wolf, PricklySphere, Stone, Wall or Teleport)"},
    {"fading part naming a missing hole",
     [](json& l) {
         // The bad id sits three lists deep, which checks that the path carries an index for each
         // of them.
         l["fadeParts"] = {{{"targetHole", "b"},
                            {"holeConnections", {{{"hole", "b"}, {"connections", {"zz"}}}}}}};
     },
     "Level7.json: fadeParts[0].holeConnections[0].connections[0]: no hole 'zz'"},
    {"top level is a list", [](json& l) { l = json::array(); },
     "Level7.json: expected an object, found a list"},
    {"no holes", [](json& l) { l["holes"] = json::array(); },
     "Level7.json: holes: a level needs at least one hole"},
};

// Each edited level is dumped to text and loaded as a file would be, so the parser is tested as
// well. The name passed in becomes the prefix of the error. The checks are EXPECT, so one wrong
// message does not hide the cases after it.
TEST(LevelLoaderErrors, RefusesEachBadFileWithItsOneLine) {
    for (const EditCase& c : kEditCases) {
        json level = BaseLevel();
        c.edit(level);
        auto result = LevelLoader::LoadString(level.dump(), "Level7.json");
        EXPECT_FALSE(result.ok()) << c.what;
        EXPECT_EQ(result.error, c.line) << c.what;
    }
}

// Like EditCase, but with the raw text to load. The text is a std::string because some cases build
// it at run time.
struct TextCase {
    const char* what;
    std::string text;
    const char* line;
};

// Part of the expected wording comes from the JSON library, so a change of library version may
// alter it. Columns point at the last character read: after two spaces, "holes" with its quotes
// takes 7 characters, giving column 9. The unclosed text has 13 characters before its 500 v's,
// giving 513. The trailing garbage case depends on minimal.json having ten lines and a final
// newline, so editing that fixture can move the expected place.
TEST(LevelLoaderErrors, RefusesBrokenTextWithItsPlace) {
    std::string base = levelformat_test::ReadFixture("minimal.json");
    const TextCase cases[] = {
        {"empty file", "",
         "Level7.json: line 1, column 1: syntax error while parsing value - unexpected end of "
         "input; expected '[', '{', or a literal"},
        {"key written twice", R"({"version": 1, "version": 1})",
         "Level7.json: version: written twice in the same object"},
        {"nested key written twice",
         R"({"holes": [{"id": "a"}, {"id": "b", "passing": true, "passing": false}]})",
         "Level7.json: holes[1].passing: written twice in the same object"},
        {"runaway nesting", std::string(200, '[') + std::string(200, ']'),
         "Level7.json: [0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]"
         "[0][0][0][0][0][0][0][0]: nested deeper than 32 levels"},
        {"missing comma on line 3", "{\n  \"version\": 1\n  \"holes\": []\n}",
         "Level7.json: line 3, column 9: syntax error while parsing object - unexpected string "
         "literal; expected '}'"},
        {"number beyond double", R"({"version": 1e999})",
         "Level7.json: number overflow parsing '1e999'"},
        {"trailing garbage", base + "x",
         "Level7.json: line 11, column 1: syntax error while parsing value - invalid literal; "
         "last read: '\"b\"]<U+000A>}<U+000A>x'; expected end of input"},
        {"unclosed text quotes only its start", "{\"version\": \"" + std::string(500, 'v'),
         "Level7.json: line 1, column 513: syntax error while parsing value - invalid string: "
         "missing closing quote; last read: '\"vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv...'"},
    };
    for (const TextCase& c : cases) {
        auto result = LevelLoader::LoadString(c.text, "Level7.json");
        EXPECT_FALSE(result.ok()) << c.what;
        EXPECT_EQ(result.error, c.line) << c.what;
    }
}

TEST(LevelLoaderErrors, RefusesMissingAndOutOfRangeLevels) {
    // 0 and 66 are the nearest numbers outside the valid range of 1 to 65.
    EXPECT_EQ(LevelLoader::LoadLevel(0).error, "Level0.json: no such level (levels are 1 to 65)");
    EXPECT_EQ(LevelLoader::LoadLevel(66).error, "Level66.json: no such level (levels are 1 to 65)");
    auto missing = LevelLoader::LoadFile(levelformat_test::FixturePath("absent.json"));
    EXPECT_FALSE(missing.ok());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // what follows the prefix is left open.
    EXPECT_EQ(missing.error.rfind("absent.json: cannot open the file", 0), 0u) << missing.error;
}

TEST(LevelLoaderErrors, RefusesOversizedFilesBeforeParsing) {
    // One byte over the limit. Blanks alone would also be a syntax error, so getting the size
    // message proves that the size is checked first.
    std::string text(LevelLoader::kMaxFileBytes + 1, ' ');
    EXPECT_EQ(LevelLoader::LoadString(text, "Level7.json").error,
              "Level7.json: the file is larger than 1024 KiB");
}

TEST(LevelLoaderErrors, WarnsAboutPointlessButHarmlessData) {
    // Both oddities leave the level playable, so it must load and report them. The warnings are
    // compared as a whole list, so their order and number count too.
    json level = BaseLevel();
    level["listWinHole"] = json::array();
    level["typeLevel"] = "Boss";
    auto result = LevelLoader::LoadString(level.dump(), "Level7.json");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.warnings,
              (std::vector<std::string>{
                  "Level7.json: listWinHole: empty, so the first won fight wins the level",
                  "Level7.json: typeLevel: a Boss level without a boss"}));
}

}  // namespace

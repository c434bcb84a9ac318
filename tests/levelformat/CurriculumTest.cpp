// The 65 shipped levels as a course: each mechanic is taught by a level of its own before it
// is mixed with others, every kind of board piece turns up, and no level is another one with
// other numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "levels/format/LevelLoader.h"
#include "levels/format/LevelMechanics.h"

using namespace levels::format;

namespace {

std::string Name(Mechanic m) {
    return std::string(LevelMechanics::Name(m));
}

std::set<Mechanic> MechanicsOf(const LevelData& level) {
    return LevelMechanics::Of(level);
}

// number is kept beside the data because a level that fails to load is skipped, so the index in
// the vector need not be number - 1. raw is the same file parsed without the loader; _note is read
// from it.
struct ShippedLevel {
    int number;
    LevelData data;
    nlohmann::json raw;
};

// Loads the levels on the first call and hands every later caller the same read-only vector. They
// stand in ascending number, which the checks on first appearances and on the gaps between bosses
// depend on.
const std::vector<ShippedLevel>& Levels() {
    static const std::vector<ShippedLevel> levels = [] {
        std::vector<ShippedLevel> all;
        for (int number = 1; number <= LevelLoader::kTotalLevel; ++number) {
            auto loaded = LevelLoader::LoadLevel(number);
            // A level that does not load is left out here without a failure;
            // AllSixtyFiveLevelsShip notices it by the count.
            if (!loaded.ok()) continue;
            std::ifstream in(LevelLoader::PathForLevel(number));
            // With exceptions turned off, bad JSON gives a discarded value instead of throwing,
            // and EveryLevelIsItsOwnDesign then fails it at is_object().
            all.push_back({number, *loaded.level, nlohmann::json::parse(in, nullptr, false)});
        }
        return all;
    }();
    return levels;
}

// The board with its numbers and positions left out: what kind of puzzle it is.
std::string ShapeOf(const LevelData& level) {
    // A hole with two connections, both flags unset and no occupant adds "200;". Where the
    // connections lead and how many figures stand in a hole are not written, so levels that differ
    // only there get the same string. Holes are written in file order, so the same holes listed in
    // another order give another shape.
    std::ostringstream shape;
    shape << static_cast<int>(level.variant) << level.swapCharactorWeapon << level.hasGraph
          << static_cast<bool>(level.dark) << '|';
    for (const HoleData& hole : level.holes) {
        shape << hole.connections.size() << hole.passing << hole.blockWeapon;
        if (hole.occupant) {
            const OccupantData& o = *hole.occupant;
            shape << static_cast<int>(o.kind) << static_cast<int>(o.weapon)
                  << static_cast<bool>(o.dangerZone);
            if (o.trap) shape << 't' << static_cast<int>(o.trap->type);
        }
        shape << ';';
    }
    for (const PassageTrapData& trap : level.traps)
        shape << 'p' << static_cast<int>(trap.trap.type);
    shape << '|' << level.teleports.size() << '|' << level.fadeParts.size();
    return shape.str();
}

}  // namespace

TEST(Curriculum, AllSixtyFiveLevelsShip) {
    ASSERT_EQ(Levels().size(), static_cast<size_t>(LevelLoader::kTotalLevel));
}

// Each mechanic first appears in the level that teaches it, and that level brings nothing
// else new.
TEST(Curriculum, EachMechanicIsTaughtAloneBeforeItIsMixed) {
    // The level at which each mechanic must first turn up. Level 1 is not in the table, so a
    // mechanic found there fails one of the checks after the loop.
    const std::map<Mechanic, int> introducedAt = {
        {Mechanic::Ally, 2},           {Mechanic::Groups, 3},      {Mechanic::WaterHole, 4},
        {Mechanic::PunjiStick, 5},     {Mechanic::DangerZone, 6},  {Mechanic::OneTapOneFight, 7},
        {Mechanic::Wolf, 8},           {Mechanic::Teleport, 9},    {Mechanic::Dark, 10},
        {Mechanic::FadingPart, 11},    {Mechanic::Boss, 12},       {Mechanic::Stone, 14},
        {Mechanic::BlockWeapon, 17},   {Mechanic::WeaponSwap, 19}, {Mechanic::Wall, 21},
        {Mechanic::PricklySphere, 26}, {Mechanic::WolfStatue, 29}, {Mechanic::DeadPortal, 32},
    };
    std::set<Mechanic> known;
    std::map<Mechanic, int> firstSeen;
    for (const ShippedLevel& level : Levels()) {
        std::vector<Mechanic> fresh;
        for (Mechanic m : MechanicsOf(level.data))
            if (!known.contains(m)) fresh.push_back(m);
        // The message is built only when the check fails, that is with at least two entries, so
        // fresh[0] and fresh[1] exist whenever they are read.
        EXPECT_LE(fresh.size(), 1u) << "level " << level.number << " brings in " << Name(fresh[0])
                                    << " and " << Name(fresh[1]) << " at once";
        for (Mechanic m : fresh) {
            firstSeen[m] = level.number;
            known.insert(m);
        }
    }
    for (const auto& [mechanic, number] : introducedAt) {
        // contains comes first because firstSeen[mechanic] would insert a 0 for a missing key and
        // so upset the size check after the loop.
        ASSERT_TRUE(firstSeen.contains(mechanic)) << Name(mechanic) << " never appears";
        EXPECT_EQ(firstSeen[mechanic], number) << Name(mechanic);
    }
    // With each entry of the table already found, equal sizes mean that no mechanic outside the
    // table appears in the levels.
    EXPECT_EQ(firstSeen.size(), introducedAt.size());
}

TEST(Curriculum, TutorialsStandWhereTheirMechanicIsTaught) {
    struct Case {
        TutorialKind kind;
        int level;
        int latest;  // the level by which the mechanic must have been taught
    };
    const Case cases[] = {{TutorialKind::TutorialLevel1, 1, 1},
                          {TutorialKind::TutorialLevel2, 2, 2},
                          {TutorialKind::TutorialWaterHole, 4, 9},
                          {TutorialKind::TutorialPunijTrap, 5, 13}};
    for (const Case& c : cases) {
        int found = 0;
        for (const ShippedLevel& level : Levels()) {
            if (!level.data.tutorial || level.data.tutorial->kind != c.kind) continue;
            ++found;
            EXPECT_EQ(level.number, c.level);
            EXPECT_LE(level.number, c.latest);
        }
        // Without this count a tutorial that no level carries would pass, since the checks inside
        // the loop would never run for it.
        EXPECT_EQ(found, 1) << "level " << c.level;
    }
}

TEST(Curriculum, TheGameHoldsEveryPieceAndSeveralBosses) {
    std::set<TrapType> traps;
    int heroPairs = 0, heroBands = 0, groupsOfFour = 0;
    std::vector<int> bossLevels;
    for (const ShippedLevel& level : Levels()) {
        const LevelData& data = level.data;
        for (const PassageTrapData& trap : data.traps) traps.insert(trap.trap.type);
        for (const HoleData& hole : data.holes) {
            if (!hole.occupant) continue;
            if (hole.occupant->trap) traps.insert(hole.occupant->trap->type);
            if (hole.occupant->figures == 4) ++groupsOfFour;
        }
        // A comparison adds 1 or 0, so these two count the levels whose hero stands as two or as
        // three figures.
        heroPairs += data.hero.figures == 2;
        heroBands += data.hero.figures == 3;
        const bool hasBoss = std::any_of(data.holes.begin(), data.holes.end(), [](const auto& h) {
            return h.occupant && h.occupant->kind == OccupantKind::Boss;
        });
        // This holds both ways: a boss on the board needs the Boss level type, and that type needs
        // a boss on the board.
        EXPECT_EQ(hasBoss, data.typeLevel == TypeLevel::Boss) << "level " << level.number;
        if (data.typeLevel == TypeLevel::Boss) bossLevels.push_back(level.number);
    }
    EXPECT_EQ(traps.size(), 7u) << "every trap kind";
    EXPECT_GE(heroPairs, 1);
    EXPECT_GE(heroBands, 1);
    EXPECT_GE(groupsOfFour, 1);
    ASSERT_GE(bossLevels.size(), 4u);
    // Spread through the game: no stretch of more than fifteen levels without one.
    for (size_t i = 1; i < bossLevels.size(); ++i)
        EXPECT_LE(bossLevels[i] - bossLevels[i - 1], 15) << bossLevels[i];
    EXPECT_EQ(bossLevels.back(), LevelLoader::kTotalLevel);
}

TEST(Curriculum, TheFinaleAsksForMostOfWhatWasLearnt) {
    const LevelData& finale = Levels().back().data;
    // The set holds a mechanic once however often the level uses it, so eight different ones are
    // needed.
    EXPECT_GE(MechanicsOf(finale).size(), 8u);
    EXPECT_TRUE(std::any_of(finale.holes.begin(), finale.holes.end(), [](const auto& h) {
        return h.occupant && h.occupant->kind == OccupantKind::Princess;
    }));
}

// Every level says in its _note what it teaches or tests, and no two are the same board with
// other numbers.
TEST(Curriculum, EveryLevelIsItsOwnDesign) {
    std::map<std::string, int> shapes;
    std::set<std::string> notes;
    for (const ShippedLevel& level : Levels()) {
        ASSERT_TRUE(level.raw.is_object());
        ASSERT_TRUE(level.raw.contains("_note") && level.raw["_note"].is_string())
            << "level " << level.number;
        const std::string note = level.raw["_note"].get<std::string>();
        EXPECT_GE(note.size(), 40u) << "level " << level.number;
        EXPECT_TRUE(notes.insert(note).second) << "level " << level.number;
        // emplace leaves the first entry in place when the shape is already there, so it->second
        // names the earlier level in the message.
        auto [it, fresh] = shapes.emplace(ShapeOf(level.data), level.number);
        EXPECT_TRUE(fresh) << "level " << level.number << " is level " << it->second
                           << " with other numbers";
    }
}

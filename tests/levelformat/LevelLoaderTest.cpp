/*
 * Checks what the loader makes of valid levels and that the writer can give them back unchanged.
 * The first tests load the fixtures and compare the filled-in defaults and the positions worked
 * out from holes. The round-trip tests then write a level, load that text and compare both the
 * data and a second writing. The last ones run the same trip over the level files found on disk
 * and check how level numbers map to template names and paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "LevelFixtures.h"
#include "levels/format/LevelLoader.h"
#include "levels/format/LevelWriter.h"

using namespace levels::format;
using levelformat_test::FixturePath;
using levelformat_test::ReadFixture;
using platform::Vector3;

namespace {

// Fails the calling test on an error or a warning, but still returns a default level, so an unread
// result is never dereferenced. The streamed front() is evaluated only when the check fails, that
// is, when there is a warning to show.
LevelData LoadFixture(const std::string& name) {
    auto result = LevelLoader::LoadFile(FixturePath(name));
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(result.warnings.empty()) << result.warnings.front();
    return result.ok() ? *result.level : LevelData{};
}

// The returned reference points into the level, which must outlive it. If FindHole gives a
// negative index, the cast makes it huge and at() throws instead of reading outside the list.
const HoleData& Hole(const LevelData& level, const std::string& id) {
    return level.holes.at(static_cast<size_t>(level.FindHole(id)));
}

TEST(LevelDefaults, MinimalFileGetsTheGameDefaults) {
    LevelData level = LoadFixture("minimal.json");
    EXPECT_EQ(level.variant, LevelVariant::Level1_1);
    EXPECT_TRUE(level.changeDirectionRuntime);
    EXPECT_FALSE(level.swapCharactorWeapon);
    EXPECT_EQ(level.typeLevel, TypeLevel::Normal);
    EXPECT_TRUE(level.readyPlay);
    EXPECT_TRUE(level.hasGraph);
    EXPECT_EQ(level.nodes, (std::vector<std::string>{"a", "b"}));

    const HoleData& b = Hole(level, "b");
    EXPECT_FALSE(b.passing);
    EXPECT_TRUE(b.placeWhenAttack);
    EXPECT_FALSE(b.blockWeapon);
    // The loader stores the default slots in the hole itself, so users of LevelData need not fill
    // them in.
    EXPECT_EQ(b.slots, DefaultSlots());
    // ASSERT rather than EXPECT, because the next lines dereference the occupant.
    ASSERT_TRUE(b.occupant);
    EXPECT_EQ(b.occupant->figures, 1);
    EXPECT_FALSE(b.occupant->ignoreAttack);
    EXPECT_FALSE(b.occupant->dangerZone);

    EXPECT_EQ(level.hero.figures, 1);
    EXPECT_EQ(level.hero.facing, FightingDirection::Right);
    EXPECT_FALSE(level.hero.isLeftDirection);
    EXPECT_EQ(level.input.swipeThreshold, 10.f);
    EXPECT_EQ(level.input.timeThreshold, 0.3f);
}

// Fights put the hero on the left column and the occupant on the right; a lone figure stands
// in the centre; the third figure of a group stands above the other two.
TEST(LevelDefaults, DefaultSlotsMatchHowGroupsAreArranged) {
    // A slot's index is row * 3 + column, with x growing along a row and y from row to row. So the
    // middle row is 3, 4, 5, and 7 is the centre of the top row.
    auto slots = DefaultSlots();
    ASSERT_EQ(slots.size(), 9u);
    EXPECT_EQ(slots[4], Vector3(0, 0, 0));
    for (int row = 0; row < 3; ++row) {
        EXPECT_LT(slots[row * 3].x, slots[row * 3 + 1].x);
        EXPECT_LT(slots[row * 3 + 1].x, slots[row * 3 + 2].x);
    }
    EXPECT_LT(slots[0].y, slots[3].y);
    EXPECT_LT(slots[3].y, slots[6].y);
    EXPECT_GT(slots[7].y, slots[3].y);  // three figures: 3, 7, 5
    EXPECT_LT(slots[3].x, 0.f);         // hero side in a fight
    EXPECT_GT(slots[5].x, 0.f);         // occupant side
}

TEST(LevelDefaults, KindsAndExtrasFillTheirOwnDefaults) {
    LevelData level = LoadFixture("full.json");
    // The princess is passed into, not fought.
    EXPECT_TRUE(Hole(level, "princess").occupant->ignoreAttack);
    EXPECT_EQ(Hole(level, "princess").occupant->weapon, WeaponType::NoneWeapon);
    EXPECT_EQ(Hole(level, "friend").occupant->weapon, WeaponType::NoneWeapon);
    // Boss and wolf fight with a weapon even when the file names none.
    EXPECT_EQ(Hole(level, "wolfden").occupant->weapon, WeaponType::Sword);
    EXPECT_TRUE(Hole(level, "wolfden").occupant->canMoving);
    // A dark level waits for its darkness; a pair with a hole to show starts hidden.
    EXPECT_FALSE(level.readyPlay);
    ASSERT_TRUE(level.dark);
    EXPECT_EQ(level.dark->windowPosition, Hole(level, "start").position);
    EXPECT_FALSE(level.teleports.at(0).shown);
    // Trap animations keep their defaults where the file names none.
    const TrapData& spikes = *Hole(level, "spikes").occupant->trap;
    EXPECT_EQ(spikes.idleAnim, "idle");
    EXPECT_EQ(spikes.attackAnim, "strike");
    EXPECT_EQ(spikes.collider.kind, ColliderShape::Kind::Box);
    EXPECT_EQ(level.traps.at(0).trap.collider.points.size(), 3u);
    EXPECT_EQ(level.hero.hitColor, platform::Color::FromBytes(255, 0, 0));
}

TEST(LevelDefaults, LocalOutlinesFollowTheirHoleAndWorldOnesStay) {
    LevelData level = LoadFixture("full.json");
    const OccupantData& enemy = *Hole(level, "bridge").occupant;
    ASSERT_TRUE(enemy.dangerZone);
    // The expected points are the ones left after loading. Those that follow a hole depend on its
    // position in full.json, so moving the hole there means changing the numbers here.
    EXPECT_EQ(enemy.dangerZone->points.at(0), Vector3(-2.3f, -0.8f, 0));
    const OccupantData& wolf = *Hole(level, "wolfden").occupant;
    EXPECT_EQ(wolf.dangerZone->points.at(0), Vector3(-1, 1, 0));
    EXPECT_EQ(wolf.patrol->from, Vector3(-0.5f, 1.5f, 0));
    // A hand set on a hole stands at the hole plus its offset.
    EXPECT_EQ(level.tutorial->hands.at(0), Vector3(-3, 1.2f, 0));
}

TEST(LevelDefaults, SecondVariantMayGoWithoutGraph) {
    // The counterpart of the refusal in the error tests: a Level1_1 level with "graph" false is
    // turned away, a Level1_2 level loads with no nodes.
    LevelData level = LoadFixture("second.json");
    EXPECT_EQ(level.variant, LevelVariant::Level1_2);
    EXPECT_FALSE(level.hasGraph);
    EXPECT_TRUE(level.nodes.empty());
}

TEST(LevelRoundTrip, WrittenLevelReadsBackTheSame) {
    for (const char* name : {"minimal.json", "full.json", "second.json"}) {
        LevelData level = LoadFixture(name);
        std::string written = LevelWriter::Write(level);
        auto again = LevelLoader::LoadString(written, name);
        ASSERT_TRUE(again.ok()) << again.error;
        EXPECT_TRUE(again.warnings.empty());
        EXPECT_EQ(*again.level, level) << name;
        // Writing the reloaded level must give the same text, so saving a level repeatedly does
        // not make it drift. It also adds a check that does not rest on the comparison of
        // LevelData.
        EXPECT_EQ(LevelWriter::Write(*again.level), written) << name;
    }
}

TEST(LevelRoundTrip, WrittenNumbersStayReadable) {
    LevelData level = LoadFixture("minimal.json");
    std::string written = LevelWriter::Write(level);
    EXPECT_NE(written.find("\"timeThreshold\": 0.3"), std::string::npos) << written;
    // 0.3f turned into a double is about 0.3000000119, so a writer that printed the widened value
    // would put "0.30000001" in the file.
    EXPECT_EQ(written.find("0.30000001"), std::string::npos);
}

// Every level the game ships loads without a refusal or a warning, and reads back the same.
TEST(LevelAssets, ShippedLevelsLoadCleanly) {
    int found = 0;
    for (int number = 1; number <= LevelLoader::kTotalLevel; ++number) {
        // Numbers without a file are skipped, so gaps in the range are allowed.
        if (!std::filesystem::exists(LevelLoader::PathForLevel(number))) continue;
        ++found;
        auto result = LevelLoader::LoadLevel(number);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_TRUE(result.warnings.empty()) << result.warnings.front();
        auto again = LevelLoader::LoadString(LevelWriter::Write(*result.level), "again.json");
        ASSERT_TRUE(again.ok()) << again.error;
        EXPECT_EQ(*again.level, *result.level) << number;
    }
    // Without this, a wrong folder would skip every number and the test would pass having checked
    // nothing.
    EXPECT_GE(found, 2);
}

TEST(LevelAssets, LevelNumbersMapToTemplatesAndFiles) {
    EXPECT_EQ(LevelLoader::TemplateName(7), "Levels/Level7");
    EXPECT_EQ(LevelLoader::PathForLevel(7).filename(), "Level7.json");
    EXPECT_EQ(LevelLoader::PathForLevel(7).parent_path().filename(), "levels");
    EXPECT_EQ(LevelLoader::PathForTemplate("Levels/Level12"), LevelLoader::PathForLevel(12));
    // An empty path means refusal. The names cover numbers just outside 1 to 65, no digits, a
    // leading zero, a trailing letter, no folder, and a number too large for 32 bits.
    for (const char* bad : {"Levels/Level0", "Levels/Level66", "Levels/Level", "Levels/Level07",
                            "Levels/Level1x", "Level1", "Levels/Level99999999999"}) {
        EXPECT_TRUE(LevelLoader::PathForTemplate(bad).empty()) << bad;
    }
}

}  // namespace

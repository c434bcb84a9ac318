// The hint table: worked out by the level checker over the game's own rules, and still true
// of the shipped levels.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/LevelSolver.h"
#include "app/Simulator.h"
#include "levels/HintBook.h"
#include "levels/format/LevelLoader.h"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(VELMORA_TEST_DATA) / "levelcheck";

// Plays `file` from a fresh load by the table's taps alone; the taps played, or none when
// the table runs out or the level is lost.
std::optional<std::vector<std::string>> FollowHints(const std::filesystem::path& file,
                                                    const HintBook::Table& table) {
    SimulatorOptions options;
    options.levelFile = file;
    Simulator sim(options);
    if (!sim.ok()) return std::nullopt;
    std::vector<std::string> taps;
    while (sim.outcome() == PlayOutcome::Playing && taps.size() < 20) {
        auto entry = table.find(sim.PositionKey());
        if (entry == table.end() || !entry->second) return std::nullopt;
        taps.push_back(*entry->second);
        sim.Tap(*entry->second);
        sim.Settle();
        sim.Wait(Simulator::kTapPause);
    }
    if (sim.outcome() != PlayOutcome::Won) return std::nullopt;
    return taps;
}

TEST(HintTable, LeadsFromEveryReachedPositionAlongAShortestWin) {
    const std::filesystem::path file = kFixtures / "winnable" / "Level1.json";
    auto loaded = levels::format::LevelLoader::LoadFile(file);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const auto table = LevelSolver::Hints(*loaded.level, "Level1.json");
    ASSERT_TRUE(table.has_value());
    const auto taps = FollowHints(file, *table);
    ASSERT_TRUE(taps.has_value());
    // From the start the hints are a shortest solution.
    EXPECT_EQ(*taps, LevelSolver::SolveFile(file).shortest);
    // Positions from which no tap wins any more are in the table with no tap.
    int lost = 0;
    for (const auto& [key, next] : *table) lost += next ? 0 : 1;
    int winnable = static_cast<int>(table->size()) - lost;
    EXPECT_GE(winnable, 2);
}

TEST(HintTable, WritesAndReadsBackTheSameBook) {
    HintBook book;
    book.levels["Level3"] = {{"12/1/start/0|10--,|", "camp"}, {"1/1/start/0|10--,|", std::nullopt}};
    const auto read = HintBook::Parse(book.ToJson());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->levels, book.levels);
    EXPECT_EQ(read->Lookup("Level3", "12/1/start/0|10--,|").kind, HintBook::Answer::Kind::Tap);
    EXPECT_EQ(read->Lookup("Level3", "1/1/start/0|10--,|").kind, HintBook::Answer::Kind::Lost);
    EXPECT_EQ(read->Lookup("Level3", "nowhere").kind, HintBook::Answer::Kind::Unknown);
    EXPECT_EQ(read->Lookup("Level4", "12/1/start/0|10--,|").kind, HintBook::Answer::Kind::Unknown);
    EXPECT_FALSE(HintBook::Parse("{\"Level1\": {\"k\": 3}}").has_value());
    EXPECT_TRUE(HintBook::Read("/nonexistent/hints.json").levels.empty());
}

// A level edited after its hints were written would send the player the wrong way: the
// shipped table of every shipped level must still lead from the start to a win. A level with
// no table yet only gets "no hint" in the game (velmora-levelcheck --write-solutions adds it).
TEST(HintTable, TheShippedHintsStillWinEveryShippedLevel) {
    const HintBook book = HintBook::Read(HintBook::ShippedFile());
    ASSERT_FALSE(book.levels.empty());
    int checked = 0;
    for (int id = 1; id <= 65; ++id) {
        const std::filesystem::path file = levels::format::LevelLoader::PathForLevel(id);
        if (!std::filesystem::exists(file)) continue;
        const std::string name = "Level" + std::to_string(id);
        auto table = book.levels.find(name);
        if (table == book.levels.end()) continue;
        EXPECT_TRUE(FollowHints(file, table->second).has_value()) << name;
        ++checked;
    }
    EXPECT_GE(checked, 12);
}

}  // namespace

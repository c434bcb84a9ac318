// The level checker's search, run on tiny levels through the real rules on the headless game.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/LevelSolver.h"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(VELMORA_TEST_DATA) / "levelcheck";

SolveResult SolveFixture(const std::string& folder, SolverLimits limits = {}) {
    return LevelSolver::SolveFile(kFixtures / folder / "Level1.json", limits);
}

}  // namespace

TEST(LevelSolver, FindsTheShortestWinAndCountsTheLosingTaps) {
    SolveResult result = SolveFixture("winnable");
    ASSERT_TRUE(result.valid) << result.error;
    ASSERT_TRUE(result.solvable) << result.ToText();
    EXPECT_EQ(result.shortest, (std::vector<std::string>{"friend", "princess"}));
    // Straight at the guard, or at the princess through him, the hero (3) falls to 6.
    EXPECT_GE(result.losing, 2);
    // The island has no way in: tapping it changes nothing and is not searched further.
    EXPECT_GE(result.refused, 1);
    EXPECT_GT(result.simulatedSeconds, 0);
    EXPECT_EQ(result.depthReached, 2);
    // First taps: the friend still wins, the guard and the princess (through him) lose, and
    // the refused island is no move at all.
    EXPECT_EQ(result.firstTaps, 3);
    EXPECT_EQ(result.firstTapsWinning, 1);
    EXPECT_NEAR(result.firstTapWinShare(), 1.0 / 3, 1e-9);
    auto again = SolveResult::FromJson(result.ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->firstTaps, 3);
    EXPECT_EQ(again->firstTapsWinning, 1);
}

TEST(LevelSolver, ReportsALevelThatCannotBeWon) {
    SolveResult result = SolveFixture("unwinnable");
    ASSERT_TRUE(result.valid) << result.error;
    EXPECT_FALSE(result.solvable);
    EXPECT_TRUE(result.exhausted) << "every position was reachable within the limits";
    EXPECT_TRUE(result.shortest.empty());
    EXPECT_GE(result.losing, 2);
}

TEST(LevelSolver, ADepthTooShortForTheWinIsNotCalledUnwinnable) {
    SolveResult result = SolveFixture("winnable", SolverLimits{1, 1000});
    ASSERT_TRUE(result.valid) << result.error;
    EXPECT_FALSE(result.solvable);
    EXPECT_FALSE(result.exhausted);
    EXPECT_EQ(result.depthReached, 1);
}

TEST(LevelSolver, ABudgetCutsTheSearchShort) {
    SolveResult result = SolveFixture("winnable", SolverLimits{8, 2});
    EXPECT_FALSE(result.solvable);
    EXPECT_FALSE(result.exhausted);
    EXPECT_EQ(result.sequencesTried, 2);
}

TEST(LevelSolver, RefusesAnInvalidFileWithTheLoadersLine) {
    SolveResult result = SolveFixture("invalid");
    EXPECT_FALSE(result.valid);
    EXPECT_FALSE(result.solvable);
    EXPECT_EQ(result.error, "Level1.json: holes[0].connections[0]: no hole 'guard'");
    EXPECT_NE(result.ToJson().find("\"valid\":false"), std::string::npos);
    EXPECT_EQ(result.sequencesTried, 0);
}

// The program's exit status is what scripts/test.sh relies on.
TEST(LevelCheckProgram, ExitsWithOneUnlessEveryLevelLoadsAndCanBeWon) {
    const std::string program =
        (std::filesystem::path(VELMORA_BINARY_DIR) / "tools" / "velmora-levelcheck").string();
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    struct Case {
        std::string arguments;
        int status;
    };
    const std::vector<Case> cases = {
        {(kFixtures / "winnable").string(), 0},
        {(kFixtures / "winnable").string() + " --json", 0},
        {(kFixtures / "winnable").string() + " --jobs 1", 0},
        {(kFixtures / "unwinnable").string() + " --jobs 1", 1},
        {(kFixtures / "unwinnable").string(), 1},
        {(kFixtures / "invalid").string(), 1},
        // Its solutions.json records a tap sequence that does not win.
        {(kFixtures / "stale-solution").string(), 1},
        {(kFixtures / "winnable").string() + " " + (kFixtures / "invalid").string(), 1},
        {(kFixtures / "no-such-folder").string(), 1},
        {"--depth", 2},
    };
    for (const Case& c : cases) {
        int status = std::system((program + " " + c.arguments + " > /dev/null 2>&1").c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.arguments;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.arguments;
    }
}

// What is named like a level but is not a level file, or is not what the argument asks for,
// fails the check with a line that says so: skipping it would pass a folder missing a level.
TEST(LevelCheckProgram, NamesWhatIsNotALevelFile) {
    const std::string program =
        (std::filesystem::path(VELMORA_BINARY_DIR) / "tools" / "velmora-levelcheck").string();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("velmora-levelcheck-dirs-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "Level2.json");
    std::filesystem::copy_file(kFixtures / "winnable" / "Level1.json", dir / "Level1.json");
    const std::string winnable = (kFixtures / "winnable").string();
    struct Case {
        std::string argument;
        std::string line;
    };
    const std::vector<Case> cases = {
        {dir.string(), (dir / "Level2.json").string() + ": not a level file (a folder)"},
        {winnable + "/solutions.json",
         winnable + "/solutions.json: not a folder or a LevelN.json file"},
        {winnable + "/Level1.json/", winnable + "/Level1.json/: not a folder"},
        {winnable + "/Level1.json --write-solutions",
         winnable +
             "/Level1.json: --write-solutions writes a folder's solutions.json; give the folder"},
    };
    for (const Case& c : cases) {
        const std::string output = (dir / "out.txt").string();
        int status = std::system((program + " " + c.argument + " > " + output + " 2>&1").c_str());
        std::ifstream in(output);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(WIFEXITED(status)) << c.argument;
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.argument;
        EXPECT_NE(text.find(c.line + "\n"), std::string::npos) << c.argument << "\n" << text;
    }
    std::filesystem::remove_all(dir);
}

TEST(LevelCheckProgram, WritesTheSolutionsItFoundAndThenHoldsToThem) {
    const std::string program =
        (std::filesystem::path(VELMORA_BINARY_DIR) / "tools" / "velmora-levelcheck").string();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("velmora-levelcheck-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(kFixtures / "stale-solution" / "Level1.json", dir / "Level1.json");
    std::filesystem::copy_file(kFixtures / "stale-solution" / "solutions.json",
                               dir / "solutions.json");
    auto run = [&](const std::string& arguments) {
        int status =
            std::system((program + " " + dir.string() + arguments + " > /dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run(""), 1) << "the stale solution is caught";
    EXPECT_EQ(run(" --write-solutions"), 0);
    std::ifstream written(dir / "solutions.json");
    std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"Level1\": [\"friend\",\"princess\"]"), std::string::npos) << text;
    EXPECT_EQ(run(""), 0) << "the written solution holds";
    std::filesystem::remove_all(dir);
}

// Every level the game ships loads, can be won, and its recorded solution still holds: a
// change to the rules that strands a level fails here, not in a player's hands.
TEST(ShippedLevels, EveryLevelLoadsAndCanBeWonAsRecorded) {
    const std::string program =
        (std::filesystem::path(VELMORA_BINARY_DIR) / "tools" / "velmora-levelcheck").string();
    const std::string levels = (std::filesystem::path(VELMORA_ASSETS_DIR) / "levels").string();
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(levels) / "solutions.json"));
    int status = std::system((program + " " + levels + " > /dev/null 2>&1").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "run " << program << " " << levels;
}

// velmora-sim's command line: options, the JSON report, the store and the failures.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Simulator.h"
#include "app/SimulatorCommandLine.h"
#include "e2e/PlayFixture.h"

namespace {

namespace fs = std::filesystem;

// What one run leaves behind: its exit status and the full text of each stream, kept apart so that
// a test can also require one of them to be empty.
struct SimRun {
    int status;
    std::string out, err;
};

// Runs the command line inside the test process, with string streams in place of the console. The
// arguments start at the first option; no program name goes in front. The texts are copied out, so
// the result outlives the streams.
SimRun Sim(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = SimulatorCommandLine::Run(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(SimulatorCommandLine, PrintsOneJsonObjectWithEveryField) {
    // The script ends at the tap, yet the fields below describe a finished fight: the run plays on
    // after the last command before it reports.
    const SimRun run = Sim({"--level", e2etest::LevelFile("won.json"), "--id", "3", "--progress",
                            "3", "--script", "tap guard"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["outcome"], "won");
    // The walk (0.57 s), facing off (0.25 s), two swings (1.73 s) and the fall (0.25 s) come to
    // about 2.8 s, so this bound shows the fight was played out without tying the test to an exact
    // frame.
    EXPECT_GT(json["time"].get<double>(), 2.5);
    // Objects are compared whole, so an added or missing key fails as well as a wrong value. The
    // hero still counts as standing in "start", though the guard's hole is already listed as
    // passed.
    EXPECT_EQ(
        json["hero"],
        (nlohmann::json{{"health", 8}, {"figures", 1}, {"hole", "start"}, {"weapon", "Sword"}}));
    EXPECT_EQ(
        json["occupants"]["guard"],
        (nlohmann::json{{"kind", "enemy"}, {"health", 0}, {"isWin", false}, {"isLose", true}}));
    EXPECT_EQ(json["passing"], nlohmann::json::array({"guard"}));
    EXPECT_EQ(json["progress"], (nlohmann::json{{"BiggestPlayLevel", 4}, {"CurrentLevel", 4}}));
    EXPECT_TRUE(json["log"].is_array());
}

// Folders in front of the name are ignored, but the name itself must begin with "Level". The right
// form is not enough: 99 is refused too, with an empty result and not an error.
TEST(SimulatorCommandLine, TheLevelNumberComesFromTheFileName) {
    EXPECT_EQ(Simulator::IdFromFileName("assets/levels/Level12.json"), 12);
    EXPECT_EQ(Simulator::IdFromFileName("Level7.json"), 7);
    EXPECT_EQ(Simulator::IdFromFileName("won.json"), std::nullopt);
    EXPECT_EQ(Simulator::IdFromFileName("Level99.json"), std::nullopt);
    EXPECT_EQ(Simulator::IdFromFileName("MyLevel3.json"), std::nullopt);
}

TEST(SimulatorCommandLine, AStoreFileKeepsProgressFromOneRunToTheNext) {
    const fs::path store = fs::path(VELMORA_BINARY_DIR) / "sim-store-test.db";
    // A file left by a run that stopped halfway would bring its own progress into this one.
    fs::remove(store);
    const std::string level = e2etest::LevelFile("won.json");
    // Only this first run sets the progress. The second leaves --progress out, so the level it
    // starts from has to come out of the store file.
    ASSERT_EQ(Sim({"--level", level, "--id", "3", "--store", store.string(), "--progress", "3",
                   "--script", "tap guard"})
                  .status,
              0);
    // Level 4 is the furthest now; winning it moves on to 5.
    const SimRun second =
        Sim({"--level", level, "--id", "4", "--store", store.string(), "--script", "tap guard"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(nlohmann::json::parse(second.out)["progress"]["BiggestPlayLevel"], 5);
    fs::remove(store);
}

TEST(SimulatorCommandLine, ResetPutsTheStoreFileBackAsItWas) {
    const fs::path store = fs::path(VELMORA_BINARY_DIR) / "sim-reset-test.db";
    fs::remove(store);
    // The simulator is used directly here because two plays must share one instance and one store
    // file.
    SimulatorOptions options;
    options.levelFile = e2etest::LevelFile("won.json");
    options.levelId = 1;
    options.storeFile = store;
    {
        // The block destroys the simulator before the file is looked at, so the check after it is
        // about what stays on disk once the game is gone, and the file is not removed under a
        // running game.
        Simulator sim(options);
        EXPECT_EQ(sim.Play({"guard"}), PlayOutcome::Won);
        EXPECT_EQ(sim.Play({"guard"}), PlayOutcome::Won);
        EXPECT_EQ(sim.Report().biggestPlayLevel, 2);  // not 3: the second play began afresh
    }
    EXPECT_TRUE(fs::exists(store));  // the last play's progress stays
    fs::remove(store);
}

// A wrong command line and the one line it must print, given without its line break. An argument
// that starts with "@" stands for a file in the play folder.
struct FailureCase {
    const char* name;
    std::vector<std::string> args;
    const char* line;
};

class SimulatorFailure : public ::testing::TestWithParam<FailureCase> {};

// Comparing the whole error text, line break included, also rules out a second line or a stack of
// follow-up messages.
TEST_P(SimulatorFailure, PrintsOneLineAndExitsWithTwo) {
    const FailureCase& c = GetParam();
    // The parameter is const, so the paths are filled in on a copy. "@won.json" becomes the play
    // folder's won.json, while "@../../levels/bad/Level9.json" climbs two folders up from there
    // and ends in levels/bad.
    std::vector<std::string> args = c.args;
    for (std::string& arg : args)
        if (arg.starts_with("@")) arg = e2etest::LevelFile(arg.substr(1));
    const SimRun run = Sim(args);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err, std::string(c.line) + "\n") << c.name;
}

// Each message opens with the part that refused: the level file by its bare name, the script or
// its command, or the program for its options. The case names become test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, SimulatorFailure,
    ::testing::Values(
        FailureCase{"MissingFile",
                    {"--level", "@Level40.json"},
                    "Level40.json: cannot open the file (No such file or directory)"},
        FailureCase{"RefusedFile",
                    {"--level", "@../../levels/bad/Level9.json"},
                    "Level9.json: holes[0].connections[0]: no hole 'h9'"},
        FailureCase{"UnknownHole",
                    {"--level", "@won.json", "--script", "tap guard2"},
                    "won.json: tap: no hole 'guard2'"},
        FailureCase{"UnknownCommand",
                    {"--level", "@won.json", "--script", "jump 3"},
                    "script: unknown command 'jump 3' (expected tap ID, press X Y, wait S or "
                    "settle)"},
        FailureCase{"BadWait",
                    {"--level", "@won.json", "--script", "wait soon"},
                    "wait: expected seconds from 0 to 3600, found 'soon'"},
        FailureCase{"NoLevel",
                    {"--fresh"},
                    "velmora-sim: --level FILE is required; "
                    "usage: velmora-sim --level FILE [--id N] [--fresh | "
                    "--store FILE] [--progress N] [--script \"tap h3; "
                    "wait 1.5; tap h7\"]"},
        FailureCase{"BadProgress",
                    {"--level", "@won.json", "--progress", "66"},
                    "velmora-sim: --progress takes a level from 1 to 65, found '66'"},
        // The store's file is made when missing, never its folder.
        FailureCase{"StoreInAMissingFolder",
                    {"--level", "@won.json", "--store", "/nonexistent/dir/prefs.db"},
                    "velmora-sim: --store /nonexistent/dir/prefs.db: no folder /nonexistent/dir"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

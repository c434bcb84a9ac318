// The game replaces the level in the middle of a script (the lose popup's replay, the win
// popup's next level): the simulator's taps and report follow the level now in play and never
// reach into the one that was destroyed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/Simulator.h"
#include "board/Level.h"
#include "e2e/PlayFixture.h"
#include "flow/GameController.h"
#include "levels/format/LevelLoader.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/ui/Button.h"

namespace {

using e2etest::Occupant;

std::string ShippedLevel(int id) {
    return std::string(VELMORA_ASSETS_DIR) + "/levels/Level" + std::to_string(id) + ".json";
}

// What a level just built shows: nothing passed or decided, every occupant unhurt.
void ExpectFreshLevel(const PlayReport& report, const std::string& file) {
    const auto loaded = levels::format::LevelLoader::LoadFile(file);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(report.outcome, PlayOutcome::Playing);
    EXPECT_LT(report.time, 0.5);
    EXPECT_TRUE(report.passing.empty());
    size_t occupants = 0;
    for (const auto& hole : loaded.level->holes) {
        if (!hole.occupant) continue;
        ++occupants;
        const OccupantReport o = Occupant(report, hole.id);
        EXPECT_FALSE(o.isWin) << hole.id;
        EXPECT_FALSE(o.isLose) << hole.id;
        if (o.kind != "trap") {
            EXPECT_EQ(o.health, hole.occupant->power) << hole.id;
        }
    }
    EXPECT_EQ(report.occupants.size(), occupants);
}

// Presses a popup's button and plays on until the game has put a new level in play (a
// button acts once its 0.1 s pulse is over).
void PressForANewLevel(Simulator& sim, platform::Button& button) {
    const uint64_t before = sim.controller()->currentLevel->gameObject().id();
    ASSERT_TRUE(button.Click());
    sim.app()->RunUntil(
        [&] {
            const Level* level = sim.controller()->currentLevel;
            return level && level->gameObject().id() != before;
        },
        2.0);
    ASSERT_NE(sim.controller()->currentLevel->gameObject().id(), before);
}

TEST(LevelChange, TapsAfterAReplayReachTheReplayedLevel) {
    // The hero falls to the guard and the lose popup opens 0.75 s later; the replay builds the
    // level again, and a tap then reached the holes of the level that was destroyed.
    SimulatorOptions options;
    options.levelFile = ShippedLevel(2);
    Simulator sim(options);
    ASSERT_TRUE(sim.RunScript("tap guard; settle; wait 1.3")) << sim.error();
    ASSERT_EQ(sim.outcome(), PlayOutcome::Lost);
    PressForANewLevel(sim, *sim.scene()->loseReplayButton);
    ASSERT_TRUE(sim.RunScript("tap start")) << sim.error();
    const PlayReport report = sim.Report();
    EXPECT_EQ(sim.controller()->currentLevelID, 2);
    ExpectFreshLevel(report, ShippedLevel(2));
    EXPECT_EQ(report.hero.hole, "start");
}

TEST(LevelChange, TheReplayedLevelPlaysOnFromItsOwnHoles) {
    Simulator sim = e2etest::Load("fight-loss.json", 3, 3);
    ASSERT_TRUE(sim.RunScript("tap guard; settle; wait 1.3")) << sim.error();
    ASSERT_EQ(sim.outcome(), PlayOutcome::Lost);
    // The replay loads level 3 as shipped, with holes of its own.
    PressForANewLevel(sim, *sim.scene()->loseReplayButton);
    ExpectFreshLevel(sim.Report(), ShippedLevel(3));
    EXPECT_EQ(sim.holeIds().front(), sim.Report().hero.hole);
    EXPECT_FALSE(sim.Tap("guard"));  // the test file's hole is gone with its level
    EXPECT_EQ(sim.error(), "Level3.json: tap: no hole 'guard'");
    ASSERT_TRUE(sim.RunScript("tap camp; settle")) << sim.error();
    const PlayReport after = sim.Report();
    EXPECT_EQ(after.hero.hole, "camp");
    EXPECT_NE(std::find(after.passing.begin(), after.passing.end(), "camp"), after.passing.end());
}

TEST(LevelChange, TheNextLevelIsReportedAfterAWin) {
    Simulator sim = e2etest::Load("won.json", 3, 3);
    ASSERT_TRUE(sim.RunScript("tap guard; settle; wait 3")) << sim.error();
    ASSERT_EQ(sim.outcome(), PlayOutcome::Won);
    PressForANewLevel(sim, *sim.scene()->winNextButton);
    EXPECT_EQ(sim.controller()->currentLevelID, 4);
    const PlayReport report = sim.Report();
    ExpectFreshLevel(report, ShippedLevel(4));
    EXPECT_EQ(report.biggestPlayLevel, 4);
}

}  // namespace

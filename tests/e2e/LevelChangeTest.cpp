// The game replaces the level in the middle of a script (the lose popup's replay, the win
// popup's next level): the simulator's taps and report follow the level now in play and never
// reach into the one that was destroyed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Simulator.h"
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

TEST(LevelChange, TappingThroughTheLosePopupReportsTheReplayedLevel) {
    // The hero falls to the guard; the popup opens 0.75 s later and the tap on the start hole
    // lands on its replay button.
    SimulatorOptions options;
    options.levelFile = ShippedLevel(2);
    Simulator sim(options);
    ASSERT_TRUE(sim.RunScript("tap guard; settle; wait 1.3; tap start")) << sim.error();
    const PlayReport report = sim.Report();
    EXPECT_EQ(sim.controller()->currentLevelID, 2);
    ExpectFreshLevel(report, ShippedLevel(2));
    EXPECT_EQ(report.hero.hole, "start");
    EXPECT_EQ(Occupant(report, "guard").health, 6);
}

TEST(LevelChange, TheReplayedLevelPlaysOnFromItsOwnHoles) {
    Simulator sim = e2etest::Load("fight-loss.json", 3, 3);
    ASSERT_TRUE(sim.RunScript("tap guard; settle; wait 1.3")) << sim.error();
    ASSERT_EQ(sim.outcome(), PlayOutcome::Lost);
    // The replay loads level 3 as shipped, with holes of its own.
    ASSERT_TRUE(sim.scene()->loseReplayButton->Click());
    sim.Wait(0.1);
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
    ASSERT_TRUE(sim.scene()->winNextButton->Click());
    sim.Wait(0.1);
    EXPECT_EQ(sim.controller()->currentLevelID, 4);
    const PlayReport report = sim.Report();
    ExpectFreshLevel(report, ShippedLevel(4));
    EXPECT_EQ(report.biggestPlayLevel, 4);
}

}  // namespace

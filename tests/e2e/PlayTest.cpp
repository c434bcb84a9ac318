// Whole levels played through the simulator: level files in, taps through the touch path,
// outcomes, progress and log lines out.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Charactor.h"
#include "app/Simulator.h"
#include "board/Level.h"
#include "e2e/PlayFixture.h"
#include "flow/GameController.h"
#include "platform/render/Camera.h"

namespace {

using e2etest::Occupant;

TEST(PlayWin, BeatingTheLastGuardWinsTheLevelAndMovesProgressOn) {
    Simulator sim = e2etest::Load("won.json", 3, 3);
    ASSERT_TRUE(sim.RunScript("tap guard"));
    sim.Settle();
    const PlayReport report = sim.Report();
    EXPECT_EQ(report.outcome, PlayOutcome::Won);
    EXPECT_EQ(report.hero.health, 8);
    EXPECT_TRUE(Occupant(report, "guard").isLose);
    EXPECT_EQ(report.biggestPlayLevel, 4);
    EXPECT_EQ(report.currentLevel, 4);
    // Walk 2 units at 3.5/s, 0.25 s to face off, two swings of 0.867 s, 0.25 s for the fall.
    EXPECT_NEAR(report.time, 2.0 / 60 + 2 / 3.5 + 0.25 + 2 * 0.867 + 0.25, 2.0 / 60);
}

struct LossCase {
    const char* name;
    const char* file;
    const char* script;
    const char* occupant;
    int occupantHealth;
    bool occupantWins;
};

class PlayLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(PlayLoss, TheHeroFallsAndProgressStays) {
    const LossCase& c = GetParam();
    Simulator sim = e2etest::Load(c.file, 3, 3);
    ASSERT_TRUE(sim.RunScript(c.script)) << sim.error();
    sim.Settle();
    const PlayReport report = sim.Report();
    EXPECT_EQ(report.outcome, PlayOutcome::Lost) << c.name;
    EXPECT_EQ(report.hero.health, 0) << c.name;
    EXPECT_EQ(Occupant(report, c.occupant).health, c.occupantHealth) << c.name;
    EXPECT_EQ(Occupant(report, c.occupant).isWin, c.occupantWins) << c.name;
    EXPECT_EQ(report.biggestPlayLevel, 3) << c.name;
    EXPECT_EQ(report.currentLevel, 3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PlayLoss,
    ::testing::Values(
        // 3 against 5: the guard keeps the difference.
        LossCase{"StrongerGuard", "fight-loss.json", "tap guard", "guard", 2, true},
        // Spikes take a quarter rounded up: all of a power of 1.
        LossCase{"SpikesTakeTheLastPoint", "trap-loss.json", "tap guard", "spikes", 0, false},
        // The hero grows to 6 on the guard, then the watcher (9) comes out and wins.
        LossCase{"WatcherComesOut", "counter-loss.json", "tap guard", "watch", 3, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PlayCounterAttack, TheWatcherSaysItAttacksBeforeItFights) {
    Simulator sim = e2etest::Load("counter-loss.json", 3, 3);
    ASSERT_TRUE(sim.RunScript("tap guard; settle"));
    const std::vector<std::string> log = sim.Report().log;
    const auto attack = std::find(log.begin(), log.end(), "Enemy Attack");
    const auto fight = std::find(log.begin(), log.end(), "Fighting");
    ASSERT_NE(attack, log.end());
    ASSERT_NE(fight, log.end());
    EXPECT_LT(attack, fight);
}

TEST(PlayPrincess, TheLevelIsWonOnlyOnceTheCounterAttackIsOver) {
    Simulator sim = e2etest::Load("princess-wait.json", 3, 3);
    ASSERT_TRUE(sim.Tap("princess"));
    // Frame by frame, so that the first frame of the win is the one examined.
    for (int frame = 0; frame < 60 * 20 && sim.outcome() == PlayOutcome::Playing; ++frame)
        sim.Wait(1.0 / 60);
    const PlayReport report = sim.Report();
    ASSERT_EQ(report.outcome, PlayOutcome::Won);
    EXPECT_TRUE(Occupant(report, "watch").isLose);
    EXPECT_EQ(report.hero.health, 7);  // 5 and the watcher's 2
    EXPECT_TRUE(Occupant(report, "princess").isWin);
    EXPECT_EQ(report.biggestPlayLevel, 4);
}

TEST(PlayWolf, BeatingTheWolfByThePrincessWalksOnToHerAndWins) {
    Simulator sim = e2etest::Load("wolf-princess.json", 3, 3);
    ASSERT_TRUE(sim.RunScript("tap den"));
    sim.Settle();
    const PlayReport report = sim.Report();
    EXPECT_EQ(report.outcome, PlayOutcome::Won);
    EXPECT_TRUE(Occupant(report, "den").isLose);
    EXPECT_TRUE(Occupant(report, "princess").isWin);
    EXPECT_EQ(report.hero.health, 7);
    // He stands with her: the walk on went the whole way.
    EXPECT_NEAR(sim.controller()->currentLevel->charactor->transform().position().x, 2.5f, 1e-3f);
}

TEST(PlayTeleport, ThePortalCarriesTheHeroToTheFarSideOnce) {
    Simulator sim = e2etest::Load("teleport.json", 3, 3);
    ASSERT_TRUE(sim.RunScript("tap portal; settle"));
    EXPECT_EQ(sim.Report().hero.hole, "portal");
    ASSERT_TRUE(sim.RunScript("wait 0.3"));
    PlayReport report = sim.Report();
    EXPECT_EQ(report.hero.hole, "exit");
    EXPECT_EQ(report.passing, (std::vector<std::string>{"portal", "exit"}));
    // The guard is reachable only from the far side.
    ASSERT_TRUE(sim.RunScript("tap guard; settle"));
    EXPECT_EQ(sim.outcome(), PlayOutcome::Won);
}

// The camera is fitted to a tall board in the frame after the load; a tap aimed at once still
// lands on the hole the player sees, as the solver's first taps are.
TEST(PlayTap, ATapRightAfterTheLoadHitsTheHoleOnAFittedBoard) {
    Simulator sim = e2etest::Load("tall.json", 3, 3);
    const platform::Vector3 home = platform::Camera::main()->transform().position();
    ASSERT_TRUE(sim.RunScript("tap camp; settle"));
    EXPECT_GT(platform::Camera::main()->transform().position().y, home.y);  // it did rise
    EXPECT_EQ(sim.Report().hero.hole, "camp");
    EXPECT_EQ(sim.Report().hero.health, 8);
}

TEST(PlayReplay, EveryPlayStartsFromTheSameStore) {
    Simulator sim = e2etest::Load("won.json", 3, 3);
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(sim.Play({"guard"}), PlayOutcome::Won) << run;
        EXPECT_EQ(sim.Report().biggestPlayLevel, 4) << run;
    }
    EXPECT_EQ(sim.Play({}), PlayOutcome::Playing);
    EXPECT_EQ(sim.Report().biggestPlayLevel, 3);
    EXPECT_EQ(sim.Play({"start"}), PlayOutcome::Playing);  // his own hole: refused
    EXPECT_EQ(sim.Report().hero.health, 5);
}

TEST(PlayReplay, OnlyOneGameRunsAtATime) {
    Simulator first = e2etest::Load("won.json", 3, 3);
    Simulator second = e2etest::Load("won.json", 3, 3);
    EXPECT_TRUE(first.ok());
    EXPECT_FALSE(second.ok());
    EXPECT_EQ(second.error(),
              "another game is already running in this process; play one simulator at a time");
    EXPECT_FALSE(second.Tap("guard"));
    EXPECT_EQ(first.Play({"guard"}), PlayOutcome::Won);
}

TEST(PlayReplay, AnUnknownHoleEndsTheRunAndSaysWhich) {
    Simulator sim = e2etest::Load("won.json", 3, 3);
    EXPECT_EQ(sim.Play({"nowhere", "guard"}), PlayOutcome::Playing);
    EXPECT_EQ(sim.error(), "won.json: tap: no hole 'nowhere'");
    EXPECT_EQ(sim.Report().hero.health, 5);
}

TEST(PlayReplay, TappableHolesAreThoseNotPassedYet) {
    Simulator sim = e2etest::Load("teleport.json", 3, 3);
    EXPECT_EQ(sim.TappableHoles(), (std::vector<std::string>{"start", "portal", "exit", "guard"}));
    ASSERT_TRUE(sim.RunScript("tap portal; settle; wait 0.5"));
    EXPECT_EQ(sim.TappableHoles(), (std::vector<std::string>{"start", "guard"}));
}

}  // namespace

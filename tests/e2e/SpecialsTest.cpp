// Special holes played through whole levels: darkness, a part of the board fading in and the
// tutorial hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Charactor.h"
#include "app/Simulator.h"
#include "board/Level.h"
#include "e2e/PlayFixture.h"
#include "flow/GameController.h"
#include "levels/Level1_1.h"
#include "platform/scene/GameObject.h"
#include "specials/TutorialLevel1.h"

namespace {

// One frame at 60 frames a second: the step of the search for the ready moment, and its tolerance.
constexpr double kFrame = 1.0 / 60;

// Asked of the controller on every call, because the game can destroy a level and build another,
// which would leave a kept reference dangling.
Level& LiveLevel(Simulator& sim) {
    return *sim.controller()->currentLevel;
}

float HeroX(Simulator& sim) {
    return LiveLevel(sim).charactor->transform().position().x;
}

// Whether a tap on `hole` now sets the hero walking.
bool TapIsTaken(Simulator& sim, const std::string& hole) {
    // Tap returns true for a hole that exists even when the game refuses the tap, so only movement
    // tells. Just x is compared: the hole must lie to the hero's left or right. At 3.5 units a
    // second, 0.2 s moves him up to 0.7 units.
    const float before = HeroX(sim);
    EXPECT_TRUE(sim.Tap(hole));
    sim.Wait(0.2);
    return HeroX(sim) != before;
}

TEST(PlayDark, TapsWaitTwoPointThreeFiveSecondsForTheDarkness) {
    Simulator sim = e2etest::Load("dark.json", 3, 3);
    // Stays at -1 if the level never gets ready within 300 frames, which then fails the comparison
    // below.
    double ready = -1;
    for (int frame = 0; frame < 5 * 60 && ready < 0; ++frame) {
        if (LiveLevel(sim).readyPlay) ready = sim.time();
        sim.Wait(kFrame);
    }
    // The darkness starts with the level's first frame.
    EXPECT_NEAR(ready, kFrame + 2.35, kFrame + 1e-9);
}

TEST(PlayDark, ATapBeforeTheDarknessSettlesIsRefusedAndOneAfterIsTaken) {
    Simulator sim = e2etest::Load("dark.json", 3, 3);
    // The darkness settles about 2.37 s after the load, so 2.25 s falls just short of it and the
    // 2.4 s further down just past it.
    sim.Wait(2.25);
    EXPECT_FALSE(TapIsTaken(sim, "guard"));
    sim.Settle();
    EXPECT_EQ(sim.outcome(), PlayOutcome::Playing);

    sim.Reset();
    sim.Wait(2.4);
    EXPECT_TRUE(TapIsTaken(sim, "guard"));
    sim.Settle();
    EXPECT_EQ(sim.outcome(), PlayOutcome::Won);
}

TEST(PlayFade, TheFarPartJoinsTheBoardOnceTheGateIsBeaten) {
    Simulator sim = e2etest::Load("fade.json", 3, 3);
    EXPECT_FALSE(TapIsTaken(sim, "far"));  // no passage to it yet
    // The tap on "far" below is the one refused above; what has changed in between is that the
    // gate was beaten.
    ASSERT_TRUE(sim.RunScript("tap gate; settle; wait 0.5"));
    EXPECT_EQ(sim.outcome(), PlayOutcome::Playing);
    EXPECT_EQ(sim.Report().hero.hole, "gate");
    ASSERT_TRUE(sim.RunScript("tap far; settle"));
    EXPECT_EQ(sim.outcome(), PlayOutcome::Won);
    EXPECT_EQ(sim.Report().hero.health, 8);
}

struct TutorialCase {
    const char* name;
    int progress;
    bool shown;
};

class PlayTutorial : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(PlayTutorial, TheHandShowsOnlyUntilThePlayerHasGotFurther) {
    const TutorialCase& c = GetParam();
    Simulator sim = e2etest::Load("tutorial.json", 1, c.progress);
    auto* tutorial = sim.controller()->currentLevelPrefab->GetComponentInChildren<TutorialLevel1>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(tutorial->tap1Obj, nullptr);
    // The hand is hidden right after the load even for a fresh player, and has 0.15 s to appear.
    // The tap must then hide it with no further wait.
    EXPECT_FALSE(tutorial->tap1Obj->activeSelf());
    sim.Wait(0.15);
    EXPECT_EQ(tutorial->tap1Obj->activeSelf(), c.shown) << c.name;
    ASSERT_TRUE(sim.Tap("guard"));
    EXPECT_FALSE(tutorial->tap1Obj->activeSelf()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Progress, PlayTutorial,
                         ::testing::Values(TutorialCase{"FreshPlayer", 1, true},
                                           TutorialCase{"ReplayAfterLevelTwo", 2, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

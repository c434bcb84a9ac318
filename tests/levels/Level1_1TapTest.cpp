// Which taps the tap-to-move level takes, and what an accepted tap sets going.

#include <gtest/gtest.h>

#include <functional>

#include "actors/Wolf.h"
#include "levels/Level1_1.h"
#include "levels/VariantBoard.h"
#include "platform/input/Input.h"

using platform::Vector3;
using variantstest::VariantBoard;

namespace {

using Board = VariantBoard<Level1_1>;

// Members are initialised in declaration order, so the board must stay first: the holes are made
// from it. The island is left out of the chain, which makes it a real hole that no route reaches.
struct TapBoard {
    Board b;
    Hole& h0 = b.AddHole("h0", {0, 0, 0});
    Hole& h1 = b.AddHole("h1", {3.5f, 0, 0});
    Hole& h2 = b.AddHole("h2", {7, 0, 0});
    Hole& island = b.AddHole("island", {0, 5, 0});  // no passage leads there
    TapBoard() {
        b.Chain({&h0, &h1, &h2});
        b.PutHeroAt(h0);
        b.Begin();
    }
};

// Holes exist only once the test body has built its TapBoard, so a case holds functions instead of
// pointers. `arrange` changes the board first, then `press` picks the hole from that same board;
// null stands for a tap on the background.
struct RefusedCase {
    const char* name;
    std::function<void(TapBoard&)> arrange;  // leaves the hole to press in `press`
    std::function<Hole*(TapBoard&)> press;
};

class Level1_1RefusedTap : public testing::TestWithParam<RefusedCase> {};

TEST_P(Level1_1RefusedTap, DoesNothing) {
    TapBoard t;
    GetParam().arrange(t);
    // Read after `arrange`, because in WhileWalking the arrangement is itself an accepted tap:
    // there `taps` is 1 and the level is already moving, while the other cases start from 0.
    const int taps = t.b.events.Count(EventName::OnTap);
    const bool wasMoving = t.b.level->moving;
    const Vector3 at = t.b.hero->transform().position();
    t.b.Press(GetParam().press(t));

    EXPECT_EQ(t.b.events.Count(EventName::OnTap), taps);
    EXPECT_EQ(t.b.level->moving, wasMoving);
    EXPECT_FALSE(t.b.level->focusSkeleton->gameObject().activeSelf() && taps == 0);
    // Half a second would show a walk that started late. The hero of WhileWalking is left out, as
    // he rightly moves on along his first route.
    t.b.app.RunSeconds(0.5);
    if (taps == 0) {
        EXPECT_TRUE(t.b.level->compleleMoving);
        EXPECT_EQ(t.b.hero->transform().position(), at);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Level1_1RefusedTap,
    testing::Values(
        RefusedCase{"NotReady", [](TapBoard& x) { x.b.level->readyPlay = false; },
                    [](TapBoard& x) { return &x.h1; }},
        RefusedCase{"Fighting", [](TapBoard& x) { x.b.level->fighting = true; },
                    [](TapBoard& x) { return &x.h1; }},
        RefusedCase{"AfterWin", [](TapBoard& x) { x.b.level->isWin = true; },
                    [](TapBoard& x) { return &x.h1; }},
        RefusedCase{"AfterLoss", [](TapBoard& x) { x.b.level->isLose = true; },
                    [](TapBoard& x) { return &x.h1; }},
        RefusedCase{"PassingHole", [](TapBoard& x) { x.h2.passing = true; },
                    [](TapBoard& x) { return &x.h2; }},
        RefusedCase{"OwnHole", [](TapBoard&) {}, [](TapBoard& x) { return &x.h0; }},
        RefusedCase{"UnreachableHole", [](TapBoard&) {}, [](TapBoard& x) { return &x.island; }},
        RefusedCase{"Background", [](TapBoard&) {}, [](TapBoard&) -> Hole* { return nullptr; }},
        RefusedCase{"WhileWalking", [](TapBoard& x) { x.b.Press(&x.h2); },
                    [](TapBoard& x) { return &x.h1; }}),
    [](const testing::TestParamInfo<RefusedCase>& p) { return p.param.name; });

// The 7 units to h2 take 2 seconds at 3.5 a second, so at 0.5 seconds he has not reached h1.
// Comparing the handles shows that the same sequence goes on; a walk restarted to h2 would still
// pass the target check.
TEST(Level1_1Tap, TapWhileWalkingKeepsTheFirstTargetAndRoute) {
    TapBoard t;
    t.b.Press(&t.h2);
    const platform::SequenceHandle walk = t.b.level->coMoving;
    t.b.app.RunSeconds(0.5);
    t.b.Press(&t.h1);
    EXPECT_EQ(t.b.level->targetHole, &t.h2);
    EXPECT_EQ(t.b.level->coMoving, walk);
    t.b.app.RunSeconds(2);
    EXPECT_EQ(t.b.hero->hole, &t.h2);
}

TEST(Level1_1Tap, BackgroundTapClearsTheTarget) {
    TapBoard t;
    // Set by hand, so that the null below comes from the tap and not from the starting state.
    t.b.level->targetHole = &t.h1;
    t.b.Press(nullptr);
    EXPECT_EQ(t.b.level->targetHole, nullptr);
}

// Both holes have x 0, so the target is on neither side and the tie goes to Left. A negative x
// scale turns the hero left.
TEST(Level1_1Tap, TargetLevelWithTheHeroCountsAsLeft) {
    Board b;
    Hole& h0 = b.AddHole("h0", {0, 0, 0});
    Hole& above = b.AddHole("above", {0, 3.5f, 0});
    b.Connect(h0, above);
    b.PutHeroAt(h0);
    b.Begin();
    b.Press(&above);
    EXPECT_EQ(b.level->direction, FightingDirection::Left);
    EXPECT_LT(b.hero->charactor1->transform().localScale().x, 0);
}

TEST(Level1_1Tap, TapOnAWolfsHoleStopsItsPatrolBeforeTheHeroSetsOff) {
    TapBoard t;
    Hole& end1 = t.b.AddHole("patrol1", {3.5f, 2, 0});
    Hole& end2 = t.b.AddHole("patrol2", {9, 2, 0});
    Wolf& wolf = t.b.AddEnemy<Wolf>(t.h2, 3);
    wolf.canMoving = true;
    wolf.movingHole1 = &end1;
    wolf.movingHole2 = &end2;
    wolf.transform().SetPosition({8, 1, 0});  // right of its hole
    // The patrol needs frames to start, and the ASSERT makes sure there is one for the tap to
    // stop.
    t.b.app.RunFrames(2);
    ASSERT_TRUE(wolf.coMoving);

    t.b.Press(&t.h2);
    EXPECT_FALSE(wolf.coMoving);
    EXPECT_TRUE(wolf.isCollision);  // it will not come out after the hero now
    // Its hole lies to its left: it faces left, the way enemies are drawn.
    EXPECT_GT(wolf.listenemiesObj.front()->transform().localScale().x, 0);
    const Vector3 stands = wolf.transform().position();
    // Well short of the hero's 2 second walk to h2, so the two cannot have met yet.
    t.b.app.RunSeconds(0.5);
    EXPECT_EQ(wolf.transform().position(), stands);
}

// The water's centre is at 1.75 and the hero is stopped 0.2 before it, at 1.55. Of his 9 he loses
// 5 and keeps 4.
TEST(Level1_1Tap, WaterOnTheWayTakesHalfAndTheHeroWadesOnSlowly) {
    Board b(9);
    Hole& h0 = b.AddHole("h0", {0, 0, 0});
    Hole& h1 = b.AddHole("h1", {3.5f, 0, 0});
    b.Connect(h0, h1);
    Trap& water = b.AddTrap(TrapType::WaterHole, {1.75f, 0, 0});
    b.PutHeroAt(h0);
    b.Begin();

    b.Press(&h1);
    b.app.RunUntil([&] { return b.events.Count(EventName::OnMoveToHole) == 1; }, 3);
    // The step stops at the water's edge but lasts as long as the full step.
    EXPECT_NEAR(b.hero->transform().position().x, 1.55f, 0.02f);
    EXPECT_EQ(b.hero->Health(), 4);  // a half, rounded up, of 9
    EXPECT_TRUE(water.isCollision);
    EXPECT_TRUE(b.level->waterHitSkeleton->gameObject().activeSelf());
    b.app.RunSeconds(1);
    // A quarter of the walking pace: 0.875 units a second.
    EXPECT_NEAR(b.hero->transform().position().x, 1.55f + 0.875f, 0.03f);
    EXPECT_TRUE(water.isCollision);
    b.app.RunSeconds(1.05);
    EXPECT_FALSE(water.isCollision);  // it can strike again
    EXPECT_FALSE(b.level->isLose);
    EXPECT_TRUE(b.level->compleleMoving);
}

TEST(Level1_1Tap, PressOnTheScreenReachesTheLevelThroughItsTouchInput) {
    TapBoard t;
    t.b.input->OnMouseDown.AddListener([&t] { t.b.level->MouseDown(); });
    auto& input = t.b.app.engine().Get<platform::Input>();
    // Without a camera a screen point is the world point itself.
    input.Press({7.2f, 0.1f});
    t.b.app.RunFrame();
    input.Release();
    EXPECT_EQ(t.b.level->targetHole, &t.h2);
    EXPECT_EQ(t.b.events.Count(EventName::OnTap), 1);
    t.b.app.RunSeconds(2.1);
    EXPECT_EQ(t.b.hero->hole, &t.h2);
}

}  // namespace

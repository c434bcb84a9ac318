/*
 * Checks how much health each kind of trap takes, what a strike does to its animation and
 * collider, and how the level finds a trap on the line to a hole. The damage and strike tables
 * build a fresh board for each row; single tests cover sound, a repeated strike and the line cast.
 * Asking and striking are separate: AttackHealth leaves isCollision false, Attack sets it, and the
 * line cast skips a trap that has it set.
 */
#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/physics2d/Collider2D.h"
#include "rules/RulesBoard.h"
#include "specials/Trap.h"

namespace {

using rulestest::RulesBoard;

struct DamageCase {
    TrapType type;
    int power;
    int loss;
};

class TrapDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(TrapDamage, TakesItsShareRoundedUp) {
    const DamageCase& c = GetParam();
    RulesBoard board;
    Trap& trap = board.AddTrap(c.type, {1, 0, 0});
    EXPECT_EQ(trap.AttackHealth(c.power), c.loss)
        << "kind " << static_cast<int>(c.type) << " power " << c.power;
    EXPECT_FALSE(trap.isCollision);  // asking changes nothing
}

// The punji rows fit a quarter and the water rows a half, rounded up: 10 gives 3 and 5. The
// stone's share must lie above a third, since 3 gives 2, and be at most 35 percent, since 20 gives
// 7. The other kinds take nothing.
INSTANTIATE_TEST_SUITE_P(
    KindsAndPowers, TrapDamage,
    ::testing::Values(
        DamageCase{TrapType::PunjiStick, 0, 0}, DamageCase{TrapType::PunjiStick, 1, 1},
        DamageCase{TrapType::PunjiStick, 3, 1}, DamageCase{TrapType::PunjiStick, 10, 3},
        DamageCase{TrapType::PunjiStick, 40, 10}, DamageCase{TrapType::WaterHole, 0, 0},
        DamageCase{TrapType::WaterHole, 1, 1}, DamageCase{TrapType::WaterHole, 3, 2},
        DamageCase{TrapType::WaterHole, 10, 5}, DamageCase{TrapType::Stone, 0, 0},
        DamageCase{TrapType::Stone, 1, 1}, DamageCase{TrapType::Stone, 3, 2},
        DamageCase{TrapType::Stone, 10, 4}, DamageCase{TrapType::Stone, 20, 7},
        DamageCase{TrapType::Wolf, 10, 0}, DamageCase{TrapType::PricklySphere, 10, 0},
        DamageCase{TrapType::Wall, 10, 0}, DamageCase{TrapType::Teleport, 10, 0}));

TEST(TrapDamage, WaterHoleHissesOnTheHerosChannelAtEveryAsk) {
    RulesBoard board;
    auto& sound = board.app.scene().CreateObject("SoundManager").AddComponent<SoundManager>();
    Trap& water = board.AddTrap(TrapType::WaterHole, {1, 0, 0});
    Trap& stone = board.AddTrap(TrapType::Stone, {2, 0, 0});
    board.Begin();
    auto& audio = *board.app.engine().Get<platform::AudioService>().headless();
    // Drops whatever start-up played, so the counts below hold only the sounds of the three asks.
    audio.Clear();
    water.AttackHealth(10);
    // A power of 0 costs no health but still makes the sound, hence two plays.
    water.AttackHealth(0);
    stone.AttackHealth(10);
    const auto plays = audio.PlaysOn(sound.audioSourceForCharactor->gameObject().name());
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, sound.hotWater->name());
    EXPECT_EQ(audio.plays().size(), 2u);  // the stone is silent
}

struct StrikeCase {
    TrapType type;
    // Covers both effects: a kind that plays the strike also loses its collider, and the others
    // keep theirs on.
    bool animates;
};

class TrapStrike : public ::testing::TestWithParam<StrikeCase> {};

TEST_P(TrapStrike, PunjiAndStoneSwitchTheirColliderOffAfterTwoSwings) {
    const StrikeCase& c = GetParam();
    RulesBoard board;
    Trap& trap = board.AddTrap(c.type, {1, 0, 0});
    auto* collider = trap.gameObject().GetComponent<platform::Collider2D>();
    board.Begin();
    trap.Attack();
    EXPECT_TRUE(trap.isCollision);
    EXPECT_EQ(trap.avatarSkeleton->currentAnimationName(), c.animates ? "trap_attack" : "");
    // 1.734 s is the 105th frame of 1/60 s.
    board.app.RunFrames(104);
    EXPECT_TRUE(collider->enabled);
    // 104 frames make 1.733 s, just under two swings of 0.867 s, so the switch must fall on
    // exactly this frame.
    board.app.RunFrame();
    EXPECT_EQ(collider->enabled, !c.animates);
    // Running on shows that the collider does not come back by itself.
    board.app.RunSeconds(3);
    EXPECT_EQ(collider->enabled, !c.animates);
    EXPECT_TRUE(trap.isCollision);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TrapStrike,
                         ::testing::Values(StrikeCase{TrapType::PunjiStick, true},
                                           StrikeCase{TrapType::Stone, true},
                                           StrikeCase{TrapType::WaterHole, false},
                                           StrikeCase{TrapType::Wall, false}));

TEST(TrapCast, LineCastSkipsATriggeredTrapAndReportsTheNext) {
    RulesBoard board;
    Hole& start = board.AddHole("start", {0, 0, 0});
    Hole& end = board.AddHole("end", {4, 0, 0});
    board.PutHeroAt(start);
    Trap& near = board.AddTrap(TrapType::WaterHole, {1, 0, 0});
    Trap& far = board.AddTrap(TrapType::WaterHole, {3, 0, 0});
    board.Begin();
    // Only the flag is set and the collider stays enabled, so it is the flag that makes the cast
    // pass this trap by.
    near.isCollision = true;
    board.level->CheckCollisionWithTrap(&end);
    ASSERT_TRUE(board.level->isCollisionWithTrap);
    EXPECT_EQ(board.level->targetTrap, &far);
    // The far trap is 0.4 wide around x = 3, so a line coming from the left meets its edge at 3 -
    // 0.2 = 2.8.
    EXPECT_NEAR(board.level->trapHitPoint.x, 2.8f, 1e-4);
    EXPECT_EQ(board.level->trapHitPoint.z, 0.f);
}

TEST(TrapCast, NothingOnTheLineKeepsTheEarlierResult) {
    RulesBoard board;
    Hole& start = board.AddHole("start", {0, 0, 0});
    Hole& end = board.AddHole("end", {4, 0, 0});
    Hole& aside = board.AddHole("aside", {0, 4, 0});
    board.PutHeroAt(start);
    Trap& trap = board.AddTrap(TrapType::WaterHole, {2, 0, 0});
    board.Begin();
    board.level->CheckCollisionWithTrap(&end);
    ASSERT_EQ(board.level->targetTrap, &trap);
    // This line runs straight up at x = 0 and misses the trap, which spans x from 1.8 to 2.2. A
    // miss writes nothing, so the flag alone does not tell whether the latest cast hit.
    board.level->CheckCollisionWithTrap(&aside);
    EXPECT_TRUE(board.level->isCollisionWithTrap);
    EXPECT_EQ(board.level->targetTrap, &trap);
}

}  // namespace

namespace {

// A spent punji stick struck again plays its strike once more and switches its collider off
// again 1.734 s later; it never goes back to armed by itself.
TEST(TrapStrike, StrikingAgainReplaysTheStrikeAndSwitchesTheColliderOffAgain) {
    RulesBoard board;
    Trap& trap = board.AddTrap(TrapType::PunjiStick, {1, 0, 0});
    auto* collider = trap.gameObject().GetComponent<platform::Collider2D>();
    board.Begin();
    trap.Attack();
    board.app.RunSeconds(2);
    ASSERT_FALSE(collider->enabled);

    // Collider and animation are put back by hand so that the second strike's effects can be told
    // from the first's. isCollision stays true, which shows that Attack also works on a spent
    // trap.
    collider->enabled = true;
    trap.avatarSkeleton->SetAnimation(0, "idle", true);
    trap.Attack();
    EXPECT_TRUE(trap.isCollision);
    EXPECT_EQ(trap.avatarSkeleton->currentAnimationName(), "trap_attack");
    board.app.RunFrames(104);
    EXPECT_TRUE(collider->enabled);
    board.app.RunFrame();
    EXPECT_FALSE(collider->enabled);
}

}  // namespace

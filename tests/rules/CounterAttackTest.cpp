/*
 * Plays whole counter-attacks on a small rules board, frame by frame, and checks the outcome, the
 * timing and where the enemy stops. Each test builds an Ambush, adjusts the level, the graph or
 * further holes, and then calls Attack, which starts the sequence of waiting, walking, fighting
 * and settling. After that it either runs until a flag changes or runs a fixed time, where the
 * point is that something does not happen. Flags on the level and both figures, the log and the
 * list of screens show how far the sequence has come.
 */
#include <gtest/gtest.h>

#include "actors/Boss.h"
#include "board/Graph.h"
#include "platform/Log.h"
#include "rules/RulesBoard.h"

namespace {

using platform::Vector3;
using rulestest::RulesBoard;

// The log holds exactly this line.
bool LoggedLine(const std::string& text) {
    for (const auto& line : platform::Log::Current().Texts())
        if (line == text) return true;
    return false;
}

// The hero stands at (0, 0) heading for `target`; the enemy waits in its own hole `home`.
struct Ambush {
    explicit Ambush(int heroPower, int enemyPower, Vector3 homeAt = {3, 2, 0},
                    Vector3 targetAt = {3, 0, 0}, bool boss = false)
        : board(heroPower),
          start(board.AddHole("start", {0, 0, 0})),
          target(board.AddHole("target", targetAt)),
          home(board.AddHole("home", homeAt)),
          enemy(boss ? static_cast<Enemy&>(board.AddEnemy<Boss>(home, enemyPower))
                     : board.AddEnemy(home, enemyPower)) {
        board.PutHeroAt(start);
        board.hero->targetHole = &target;
        // The enemy's hole is the sole win hole, so beating this enemy wins the level unless a
        // test adds another hole to the list.
        board.level->listWinHole = {&home};
        board.Begin();
    }
    void Attack() { board.level->EnemyAttackPlayer(&enemy, &home, &target); }
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10) {
        return board.app.RunUntil(condition, seconds);
    }

    // Members are initialised in the order they are declared. The board must stay first because it
    // makes the holes and the enemy that the references name, and home must come before enemy,
    // which is placed in it.
    RulesBoard board;
    Hole& start;
    Hole& target;
    Hole& home;
    Enemy& enemy;
};

TEST(CounterAttack, StrongerHeroWinsTheLevelWhenTheEnemyHeldTheLastWinHole) {
    Ambush a(12, 5);
    // This hole is not in listWinHole, so the ally still standing in it does not hold up the win.
    Hole& other = a.board.AddHole("other", {-3, 0, 0});
    Enemy& ally = a.board.AddEnemy(other, 3, WeaponType::Archery);
    a.Attack();
    EXPECT_TRUE(a.board.level->enemyAttack);
    ASSERT_TRUE(a.RunUntil([&] { return a.board.level->isWin; }));
    // The winner takes the loser's power: 12 + 5 = 17.
    EXPECT_EQ(a.board.hero->Health(), 17);
    EXPECT_EQ(a.enemy.Health(), 0);
    EXPECT_TRUE(a.home.passing);
    EXPECT_TRUE(a.enemy.isLose);
    EXPECT_FALSE(a.board.level->enemyAttack);
    EXPECT_TRUE(a.board.level->isWin);
    EXPECT_NE(a.board.screens.Find("complete"), nullptr);
    // Every other active enemy plays the hero side's victory; an archer has its own spelling.
    EXPECT_EQ(ally.listenemiesObj[0]->currentAnimationName(), "blue_victorry");
}

TEST(CounterAttack, HeroWinsAFightButNotTheLevelWhileAWinHoleIsLeft) {
    Ambush a(12, 5);
    Hole& last = a.board.AddHole("last", {6, 0, 0});
    a.board.AddEnemy(last, 50);
    a.board.level->listWinHole.push_back(&last);
    a.Attack();
    // The level is not won here, so the end of the fight is read from enemyAttack instead of
    // isWin.
    ASSERT_TRUE(a.RunUntil([&] { return !a.board.level->enemyAttack; }));
    EXPECT_EQ(a.board.hero->Health(), 17);
    EXPECT_FALSE(a.board.level->isWin);
    EXPECT_EQ(a.board.screens.Find("complete"), nullptr);
}

// The counter-attack marks the level as fighting for its swings and clears the mark once the
// hero has won; the lost fight clears it as the hero falls.
TEST(CounterAttack, TheLevelIsFightingOnlyWhileTheSwingsLast) {
    for (const bool heroWins : {true, false}) {
        Ambush a(heroWins ? 12 : 5, heroWins ? 5 : 12);
        // A second win hole keeps the hero's victory from also ending the level, so both rounds
        // differ just in who wins the fight.
        Hole& last = a.board.AddHole("last", {6, 0, 0});
        a.board.AddEnemy(last, 50);
        a.board.level->listWinHole.push_back(&last);
        a.Attack();
        ASSERT_TRUE(a.RunUntil([&] { return a.board.level->fighting; })) << heroWins;
        // Powers are still untouched when the swings begin; they change later in the fight.
        EXPECT_EQ(a.board.hero->Health(), heroWins ? 12 : 5) << heroWins;
        ASSERT_TRUE(a.RunUntil([&] { return !a.board.level->fighting; })) << heroWins;
        EXPECT_EQ(a.board.hero->Health() > 0, heroWins);
        EXPECT_TRUE(heroWins ? a.enemy.isLose : a.board.level->isLose);
    }
}

TEST(CounterAttack, AFigureThatJoinsAfterTheFightStandsInTheGroupAtOnce) {
    Ambush a(30, 20);
    Hole& last = a.board.AddHole("last", {6, 0, 0});
    a.board.AddEnemy(last, 80);
    a.board.level->listWinHole.push_back(&last);
    a.Attack();
    // Checked as soon as the attack ends, with no further frames: the count and the list of
    // figures must already agree by then.
    ASSERT_TRUE(a.RunUntil([&] { return !a.board.level->enemyAttack; }));
    EXPECT_EQ(a.board.hero->totalCharactor, 2);
    EXPECT_EQ(a.board.hero->listCharactorObj.size(), 2u);
    EXPECT_EQ(a.board.controller->levelUpSkeleton->currentAnimationName(), "animation");
}

TEST(CounterAttack, EqualPowersBothFallAndTheLossFollowsHalfASecondLater) {
    Ambush a(12, 12);
    a.Attack();
    ASSERT_TRUE(a.RunUntil([&] { return a.board.level->isLose; }));
    const double fell = a.board.app.time().time();
    EXPECT_TRUE(a.enemy.isLose);  // both fall
    EXPECT_FALSE(a.board.level->enemyAttack);
    EXPECT_EQ(a.board.level->dieSkeleton->currentAnimationName(), "die_enemy");
    EXPECT_EQ(a.board.level->dieSkeleton->transform().position(),
              a.board.hero->transform().position());
    // The popup is the later of the two screens, so once it is there the fail entry can be looked
    // up as well. They come 0.5 s and 1.25 s after the loss.
    ASSERT_TRUE(a.RunUntil([&] { return a.board.screens.Find("lose popup") != nullptr; }));
    const double frame = 1.0 / 60;
    EXPECT_NEAR(a.board.screens.Find("fail")->at - fell, 0.5, frame);
    EXPECT_NEAR(a.board.screens.Find("lose popup")->at - fell, 1.25, frame);
}

TEST(CounterAttack, StrongerEnemyCelebratesOverTheFallenHero) {
    Ambush a(5, 9);
    a.Attack();
    ASSERT_TRUE(a.RunUntil([&] { return a.board.level->isLose; }));
    EXPECT_TRUE(a.enemy.isWin);
    EXPECT_FALSE(a.enemy.isLose);
    // The powers are read a second after the loss, so the test does not fix the frame in which
    // they are written. The enemy keeps the difference, 9 - 5 = 4.
    a.board.app.RunSeconds(1);
    EXPECT_EQ(a.enemy.Health(), 4);
    EXPECT_EQ(a.board.hero->Health(), 0);
}

TEST(CounterAttack, BossFallsInFourQuickSwingsAndTheHeroKeepsHisPower) {
    Ambush a(30, 20, {3, 2, 0}, {3, 0, 0}, true);
    a.Attack();
    ASSERT_TRUE(a.RunUntil([&] { return LoggedLine("Fighting"); }));
    const double start = a.board.app.time().time();
    ASSERT_TRUE(a.RunUntil([&] { return a.enemy.Health() == 0; }));
    // Four swings of 0.578 s make 2.312 s, counted from the log line that opens the fight, with
    // one frame of tolerance.
    EXPECT_NEAR(a.board.app.time().time() - start, 4 * 0.578, 1.0 / 60);
    // Unlike an ordinary enemy, a boss adds nothing to the hero: 30 stays 30 and does not become
    // 50.
    EXPECT_EQ(a.board.hero->Health(), 30);
}

TEST(CounterAttack, TheEnemyWaitsInPlaceUntilTheHeroStopsWalking) {
    Ambush a(12, 5);
    a.board.level->moving = true;
    a.Attack();
    // The walk to the target takes about a second, so for most of these three seconds the enemy
    // has arrived and is held back by moving alone.
    a.board.app.RunSeconds(3);
    EXPECT_FALSE(LoggedLine("Fighting"));
    EXPECT_EQ(a.enemy.Health(), 5);
    a.board.level->moving = false;
    // The short limit shows that the fight starts almost at once when moving is cleared, with no
    // second wait.
    ASSERT_TRUE(a.RunUntil([&] { return LoggedLine("Fighting"); }, 0.1));
    ASSERT_TRUE(a.RunUntil([&] { return !a.board.level->enemyAttack; }));
    EXPECT_EQ(a.board.hero->Health(), 17);
}

TEST(CounterAttack, AHeroWhoFellOnTheWayIsOnlyCheeredAt) {
    Ambush a(0, 5);
    a.Attack();
    // A fixed time is needed here: enemyAttack stays true, so waiting for it to clear would fail.
    a.board.app.RunSeconds(3);
    EXPECT_TRUE(a.enemy.isWin);
    EXPECT_FALSE(LoggedLine("Fighting"));
    EXPECT_TRUE(a.board.level->enemyAttack);  // the level is already lost
}

TEST(CounterAttack, WalksThePathInItsDistanceOverThreeAndAHalf) {
    // Without a graph the enemy 3.5 units below its target stops 80 % of the way up it.
    Ambush a(12, 5, {0, -4, 0}, {0, 1, 0});
    // Puts the enemy exactly on its hole, so the walk is 80 % of the 5 units up to y = 1: 4 units,
    // ending at y = 0.
    a.enemy.transform().SetPosition({0, -4, 0});
    a.Attack();
    // 0.5 s first wait, then 4 units at 3.5 per second: it arrives after about 1.64 s.
    a.board.app.RunFrames(29);  // the walk sets off in the 30th frame
    EXPECT_EQ(a.enemy.transform().position().y, -4.f);
    a.board.app.RunFrame();
    a.board.app.RunSeconds(1.0);
    // One second at 3.5 units per second brings it from -4 to about -0.5, clearly short of the
    // stop.
    EXPECT_LT(a.enemy.transform().position().y, -0.2f);
    // The rest of the 4 / 3.5 = 1.14 s walk, plus two frames for rounding to whole frames.
    a.board.app.RunSeconds(4 / 3.5 - 1.0 + 2.0 / 60);
    EXPECT_NEAR(a.enemy.transform().position().y, 0.f, 1e-3);
}

struct GraphStopCase {
    const char* name;
    Vector3 via, target;
    Vector3 stop;
};

class CounterAttackOnBoard : public ::testing::TestWithParam<GraphStopCase> {};

TEST_P(CounterAttackOnBoard, StopsPartWayAlongTheLastStretchOfItsRoute) {
    const GraphStopCase& c = GetParam();
    Ambush a(12, 5, {0, 0, 0}, c.target);
    a.board.PutHeroAt(a.start);
    // Start and home would both lie at (0, 0), so start and the hero are moved well away from the
    // walk.
    a.start.transform().SetPosition({-5, 5, 0});
    a.board.hero->transform().SetPosition({-5, 5, 0});
    Hole& via = a.board.AddHole("via", c.via);
    // The links run one way, home to via to target, which leaves a single route.
    a.home.connections = {&via};
    via.connections = {&a.target};
    auto& graph = a.board.level->gameObject().AddComponent<Dijkstras::Graph>();
    graph.m_Nodes = {&a.start, &a.home, &via, &a.target};
    a.board.level->graph = &graph;
    a.board.level->moving = true;  // keep the fight away: only the walk is looked at
    a.Attack();
    // Long enough for each case: the longest walk is about 6.1 units, 1.7 s after the first half
    // second.
    a.board.app.RunSeconds(4);
    EXPECT_NEAR(a.enemy.transform().position().x, c.stop.x, 1e-3) << c.name;
    EXPECT_NEAR(a.enemy.transform().position().y, c.stop.y, 1e-3) << c.name;
    // The hole's name in the log shows that the route went through via and not straight to the
    // target.
    EXPECT_TRUE(LoggedLine("via"));
}

// The stop is via plus the fraction of the last stretch: 2 + 4 * 0.5 = 4, 2 - 5 * 0.8 = -2, and
// for the steep one (2 + 1 * 0.8, 5 * 0.8) = (2.8, 4).
INSTANTIATE_TEST_SUITE_P(
    Stretches, CounterAttackOnBoard,
    ::testing::Values(GraphStopCase{"FlatRightHalfWay", {2, 0, 0}, {6, 0, 0}, {4, 0, 0}},
                      GraphStopCase{"FlatLeftEightyPercent", {2, 0, 0}, {-3, 0, 0}, {-2, 0, 0}},
                      GraphStopCase{"SteepEightyPercent", {2, 0, 0}, {3, 5, 0}, {2.8f, 4, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CounterAttack, NextHoleAsTargetIsWalkedOnto) {
    Ambush a(12, 5, {0, 0, 0}, {-2, 0, 0});
    a.home.connections = {&a.target};
    auto& graph = a.board.level->gameObject().AddComponent<Dijkstras::Graph>();
    graph.m_Nodes = {&a.start, &a.home, &a.target};
    a.board.level->graph = &graph;
    a.board.level->moving = true;
    a.Attack();
    a.board.app.RunSeconds(3);
    // The full -2, where a shortened stretch would end at -1.6.
    EXPECT_NEAR(a.enemy.transform().position().x, -2.f, 1e-3);
}

// A graph without a route does not fall back to the straight path used when there is no graph: the
// enemy stays at (1, 1) and the fight still runs to its end.
TEST(CounterAttack, WithNoRouteTheEnemyAttacksFromWhereItStands) {
    Ambush a(12, 5, {1, 1, 0}, {3, 0, 0});
    auto& graph = a.board.level->gameObject().AddComponent<Dijkstras::Graph>();
    graph.m_Nodes = {&a.start, &a.home, &a.target};  // home leads nowhere
    a.board.level->graph = &graph;
    a.Attack();
    ASSERT_TRUE(a.RunUntil([&] { return !a.board.level->enemyAttack; }));
    EXPECT_EQ(a.enemy.transform().position(), (Vector3{1, 1, 0}));
    EXPECT_EQ(a.board.hero->Health(), 17);
}

TEST(CounterAttack, StopIsHeardOnlyWhileAnAttackRuns) {
    Ambush a(12, 5);
    a.board.level->StopEnemyAttack(&a.enemy, &a.target);
    EXPECT_FALSE(a.enemy.isWin);
    EXPECT_FALSE(LoggedLine("Stop"));
    a.Attack();
    // Still inside the first half second of waiting, so the attack is stopped before the enemy
    // sets off.
    a.board.app.RunSeconds(0.2);
    a.board.level->StopEnemyAttack(&a.enemy, &a.target);
    EXPECT_TRUE(a.enemy.isWin);
    EXPECT_TRUE(LoggedLine("Stop"));
    EXPECT_FALSE(a.board.level->coEnemyAttackPlayer);
    // An attack left running would have reached its fight well within this time. Stopping it
    // leaves enemyAttack set.
    a.board.app.RunSeconds(4);
    EXPECT_FALSE(LoggedLine("Fighting"));
    EXPECT_TRUE(a.board.level->enemyAttack);
}

// The beaten enemy falls, and a quarter of a second later the hero grows and the level is
// settled: to the frame, whether the fight won the level or only cleared a hole.
TEST(CounterAttack, TheOutcomeIsSettledAQuarterSecondAfterTheEnemyFalls) {
    for (bool lastWinHole : {true, false}) {
        SCOPED_TRACE(lastWinHole ? "last win hole" : "a win hole is left");
        Ambush a(30, 20);
        if (!lastWinHole) {
            Hole& last = a.board.AddHole("last", {6, 0, 0});
            a.board.AddEnemy(last, 80);
            a.board.level->listWinHole.push_back(&last);
        }
        a.Attack();
        ASSERT_TRUE(a.RunUntil([&] { return a.enemy.isLose; }));
        const double fell = a.board.app.time().time();
        // The hero still has one figure as the enemy falls. The second one, gained with the power,
        // marks the moment the outcome is settled.
        EXPECT_EQ(a.board.hero->totalCharactor, 1);
        ASSERT_TRUE(a.RunUntil([&] { return a.board.hero->totalCharactor == 2; }));
        // Both moments are seen only at the end of a frame, hence one frame of tolerance and a
        // little for rounding.
        EXPECT_NEAR(a.board.app.time().time() - fell, 0.25, platform::HeadlessApp::kFrame + 1e-6);
        EXPECT_EQ(a.board.level->isWin, lastWinHole);
        EXPECT_EQ(a.board.screens.Find("complete") != nullptr, lastWinHole);
        EXPECT_FALSE(a.board.level->enemyAttack);
    }
}

}  // namespace

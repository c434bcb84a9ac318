/*
 * Covers the wolf's patrol between two holes, the catch it makes while patrolling, and the ways
 * its fighting and celebrating differ from a plain enemy's. PatrolStage sets up the wolf, its den,
 * both ends of the patrol and a fixed outline. Tests run whole frames and read the wolf's
 * position, the sign of its first figure's scale, the coMoving routine and isCollision. A catch
 * needs a patrol still running and a hero on the outline who is heading somewhere other than the
 * den.
 */
#include <gtest/gtest.h>

#include "ActorStage.h"
#include "actors/Wolf.h"

using platform::HeadlessApp;
using platform::Vector3;

namespace {

// A wolf at the origin patrolling between (1, 0) and (-1, 0), with a danger outline around
// it that the hero's body can be put on.
struct PatrolStage : ActorStage {
    Wolf* wolf = nullptr;
    Hole* den = nullptr;
    Hole* elsewhere = nullptr;

    explicit PatrolStage(bool canMoving, int figures = 2) {
        wolf = &AddEnemy<Wolf>("wolf", WeaponType::Sword, 8, figures);
        wolf->canMoving = canMoving;
        wolf->movingHole1 = &AddHole({1, 0, 0});
        wolf->movingHole2 = &AddHole({-1, 0, 0});
        den = &AddHole({0, 0, 0}, wolf);
        elsewhere = &AddHole({-3, 0, 0});
        // These corners are created without a parent, so the outline stays where it is while the
        // wolf walks. The tests put the hero at (0, -2), the middle of the first side.
        for (Vector3 corner : {Vector3{-2, -2, 0}, Vector3{2, -2, 0}, Vector3{2, 2, 0}}) {
            auto& point = app.scene().CreateObject("corner");
            point.transform().SetPosition(corner);
            wolf->listDangerRaycastPoints.push_back(&point.transform());
        }
    }
    // The sign tells which way the wolf faces: it turns negative when the patrol first turns
    // round.
    float FirstFigureScaleX() const { return wolf->listenemiesObj[0]->transform().localScale().x; }
};

}  // namespace

// 0.5 units per second from 1 unit away, turning within 0.1: 1.8 s, that is 108 frames.
TEST(Wolf, PatrolTurnsWithinATenthOfAnEndAfterEighteenTenthsOfASecond) {
    PatrolStage stage(true);
    int turnedAt = -1;
    // Ends at the first mirrored frame. If the wolf never turns, turnedAt stays at -1 and the
    // check below fails.
    for (int frame = 1; frame <= 200 && turnedAt < 0; ++frame) {
        stage.Frame();
        if (stage.FirstFigureScaleX() < 0) turnedAt = frame;
    }
    EXPECT_NEAR(turnedAt, 108, 1);
    EXPECT_EQ(stage.wolf->targetMovingHole, stage.wolf->movingHole2);
    EXPECT_GT(stage.wolf->listenemiesObj[1]->transform().localScale().x, 0);  // only the first
    EXPECT_EQ(stage.wolf->listenemiesObj[0]->currentAnimationName(), "move");

    // Then it heads for the other end, still at half a unit per second.
    const float atTurn = stage.wolf->transform().position().x;
    // Sixty frames are one second, so half a unit is covered.
    stage.Frame(60);
    EXPECT_NEAR(stage.wolf->transform().position().x, atTurn - 0.5f, 1e-4);
}

TEST(Wolf, PatrolMovesAtHalfAUnitPerSecondOfGameTime) {
    PatrolStage stage(true);
    stage.app.time().SetTimeScale(0.5f);
    stage.Frame(60);
    // One second of frames at half time scale is 0.5 s of game time, hence 0.25 units. The
    // tolerance is one frame's step, 0.5 units per second for 1/120 s.
    EXPECT_NEAR(stage.wolf->transform().position().x, 0.25f, 0.5f / 120 + 1e-4);
}

TEST(Wolf, AWolfThatDoesNotPatrolStandsStillAndNeverComesOut) {
    PatrolStage stage(false);
    // Place and target are the same as in the test where a patrolling wolf does catch him, so only
    // canMoving makes the difference.
    stage.GiveHeroBody({0, -2, 0}, 0.3f);
    stage.hero->targetHole = stage.elsewhere;
    stage.Run(2);
    EXPECT_EQ(stage.wolf->transform().position(), Vector3(0, 0, 0));
    EXPECT_FALSE(stage.wolf->isCollision);
    EXPECT_FALSE(stage.level->enemyAttack);
}

TEST(Wolf, CatchingTheHeroEndsThePatrolWithoutALogLine) {
    PatrolStage stage(true);
    stage.Frame(10);
    stage.GiveHeroBody({0, -2, 0}, 0.3f);
    stage.hero->targetHole = stage.elsewhere;
    stage.Frame();
    EXPECT_TRUE(stage.wolf->isCollision);
    EXPECT_FALSE(stage.wolf->coMoving);
    EXPECT_TRUE(stage.level->enemyAttack);
    // A plain enemy logs this line when it catches the hero; the wolf does not.
    EXPECT_FALSE(stage.app.log().Contains("Enemy Attack"));
}

TEST(Wolf, ThePatrolIsNotCaughtWhenTheHeroWalksToTheWolf) {
    PatrolStage stage(true);
    stage.GiveHeroBody({0, -2, 0}, 0.3f);
    stage.hero->targetHole = stage.den;
    stage.Frame(10);
    EXPECT_FALSE(stage.wolf->isCollision);
    // The patrol also has to go on, not merely fail to catch him.
    EXPECT_TRUE(stage.wolf->coMoving);
}

TEST(Wolf, StopMoveStandsItIdleHidesTheMarkersAndOnlyActsOnce) {
    PatrolStage stage(true);
    stage.Frame(30);
    const Vector3 where = stage.wolf->transform().position();
    stage.wolf->StopMove();
    // Stopping marks the wolf with the same flag as a catch.
    EXPECT_TRUE(stage.wolf->isCollision);
    EXPECT_FALSE(stage.wolf->coMoving);
    EXPECT_EQ(stage.wolf->listenemiesObj[0]->currentAnimationName(), "idle");
    EXPECT_FALSE(stage.wolf->movingHole1->gameObject().activeSelf());
    EXPECT_FALSE(stage.wolf->movingHole2->gameObject().activeSelf());
    stage.Frame(30);
    EXPECT_EQ(stage.wolf->transform().position(), where);

    // The marker is shown again and the moving clip restarted by hand. Both survive the second
    // StopMove, which shows that it did nothing.
    stage.wolf->movingHole1->gameObject().SetActive(true);
    stage.wolf->Moving();
    stage.wolf->StopMove();
    EXPECT_TRUE(stage.wolf->movingHole1->gameObject().activeSelf());
    EXPECT_EQ(stage.wolf->listenemiesObj[0]->currentAnimationName(), "move");
}

TEST(Wolf, ThePatrolEndsWithTheLevel) {
    PatrolStage stage(true);
    stage.Frame(10);
    stage.level->isWin = true;
    // The patrol gets one frame to notice the win before its resting place is recorded.
    stage.Frame();
    const Vector3 where = stage.wolf->transform().position();
    stage.Frame(30);
    EXPECT_EQ(stage.wolf->transform().position(), where);
    // A patrol that ended with the level sends nobody after the hero.
    stage.GiveHeroBody({0, -2, 0}, 0.3f);
    stage.hero->targetHole = stage.elsewhere;
    stage.Frame(3);
    EXPECT_FALSE(stage.wolf->isCollision);
}

TEST(Wolf, SwingsSoundForEveryFigureEveryRoundAndTheMarkerStays) {
    PatrolStage stage(false);
    auto& marker = stage.app.scene().CreateObject("danger");
    stage.wolf->hasDangerZone = true;
    stage.wolf->dangerZone = &marker;
    // Keeps the hero standing, so that his fall cannot cut the swings short.
    stage.hero->health = 20;
    stage.Frame();
    stage.wolf->StopDangerZone();
    CompletionCounter attacks(*stage.wolf->listenemiesObj[0], "attack");
    stage.ClearSounds();
    stage.wolf->Fighting(2);
    stage.Run(3);
    EXPECT_EQ(attacks.count(), 2);
    // Two figures sound in both rounds, which makes four. A plain enemy's later rounds sound only
    // once each.
    EXPECT_EQ(stage.CountSound("wolfAttack"), 2 * 2);
    // The marker outlasts both StopDangerZone and the fight, whereas a plain enemy hides its
    // marker on Fighting.
    EXPECT_TRUE(marker.activeSelf());
    EXPECT_FLOAT_EQ(stage.wolf->listenemiesObj[0]->timeScale(), 1);

    stage.wolf->DoWin();
    stage.wolf->DoIdle();
    // Like the boss, the wolf celebrates again after idling.
    stage.wolf->DoWin();
    EXPECT_EQ(stage.wolf->listenemiesObj[0]->currentAnimationName(), "victory");
}

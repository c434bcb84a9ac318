/*
 * Exercises the watch an enemy keeps over an outline of corner points, and the search along its
 * sides that decides a catch. WatchStage builds the enemy, its hole, a second hole, a marker and
 * the corners; a test then places the hero's body, picks his target hole and runs frames. Whether
 * he was caught is read from isCollision, the level's enemyAttack flag and the log. The tests at
 * the end call DangerOutline::CatchesPlayer directly, passing a layer mask and a callback that can
 * be counted.
 */
#include <gtest/gtest.h>

#include "ActorStage.h"
#include "actors/DangerOutline.h"
#include "actors/Wolf.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"

using platform::Vector3;

namespace {

// An enemy at (3, 0) watching a triangle; the hero's body stands on one of its sides.
struct WatchStage : ActorStage {
    Enemy* watcher = nullptr;
    Hole* watcherHole = nullptr;
    Hole* elsewhere = nullptr;
    platform::GameObject* marker = nullptr;

    // The order of the corners matters, since each side runs from one corner to the next. They are
    // children of the watcher at x = 3 but are placed with SetPosition, so the coordinates given
    // are world positions. All of it is wired before a test runs its first frame.
    explicit WatchStage(std::vector<Vector3> corners) {
        watcher = &AddEnemy("enemy_sword", WeaponType::Sword, 5, 1, {3, 0, 0});
        watcherHole = &AddHole({3, 0, 0}, watcher);
        elsewhere = &AddHole({-3, 0, 0});
        watcher->hasDangerZone = true;
        marker = &app.scene().CreateObject("danger", &watcher->transform());
        watcher->dangerZone = marker;
        for (const Vector3& corner : corners) {
            auto& point = app.scene().CreateObject("corner", &watcher->transform());
            point.transform().SetPosition(corner);
            watcher->listDangerRaycastPoints.push_back(&point.transform());
        }
    }
};

// A right triangle whose third side is the diagonal from (2, 2) back to (0, 0).
const std::vector<Vector3> kTriangle = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};

}  // namespace

namespace {

struct SideCase {
    Vector3 body;
    bool caught;
};

class DangerOutlineSides : public ::testing::TestWithParam<SideCase> {};

}  // namespace

// The outline is closed: the third side runs from the last corner back to the first.
TEST_P(DangerOutlineSides, EverySideOfTheClosedOutlineIsWatched) {
    const SideCase c = GetParam();
    WatchStage stage(kTriangle);
    stage.GiveHeroBody(c.body, 0.1f);
    // He must be heading for a hole other than the watcher's, because an enemy he is walking to
    // does not come out.
    stage.hero->targetHole = stage.elsewhere;
    stage.Frame(2);
    EXPECT_EQ(stage.watcher->isCollision, c.caught);
    EXPECT_EQ(stage.app.log().Contains("Enemy Attack"), c.caught);
    EXPECT_EQ(stage.level->enemyAttack, c.caught);
}

// The inside case stands 0.5 from the bottom and right sides and about 0.7 from the diagonal, far
// more than the body's 0.1, so being enclosed by the outline does not count as touching it.
INSTANTIATE_TEST_SUITE_P(Bodies, DangerOutlineSides,
                         ::testing::Values(SideCase{{1, 0, 0}, true},         // corner 0 to 1
                                           SideCase{{2, 1, 0}, true},         // corner 1 to 2
                                           SideCase{{1, 1, 0}, true},         // corner 2 back to 0
                                           SideCase{{1.5f, 0.5f, 0}, false},  // inside
                                           SideCase{{5, 5, 0}, false}));

TEST(DangerZone, OnlyABodyTaggedPlayerIsCaught) {
    std::vector<Vector3> corners = {{0, 0, 0}, {2, 0, 0}};
    WatchStage stage(corners);
    stage.GiveHeroBody({1, 0, 0}, 0.1f);
    // The body is looked up as the hero's last child, so nothing else may be parented to him
    // between GiveHeroBody and this line.
    stage.hero->transform()
        .GetChild(stage.hero->transform().childCount() - 1)
        ->gameObject()
        .SetTag("Untagged");
    stage.hero->targetHole = stage.elsewhere;
    stage.Frame(3);
    EXPECT_FALSE(stage.watcher->isCollision);
}

TEST(DangerZone, TheEnemyTheHeroWalksToNeverComesOut) {
    WatchStage stage(kTriangle);
    stage.GiveHeroBody({1, 0, 0}, 0.1f);
    stage.hero->targetHole = stage.watcherHole;
    stage.Frame(3);
    EXPECT_FALSE(stage.watcher->isCollision);
    // With no target hole at all the watch stays quiet too, although the body still stands on a
    // side.
    stage.hero->targetHole = nullptr;
    stage.Frame(3);
    EXPECT_FALSE(stage.watcher->isCollision);
}

TEST(DangerZone, CatchesOnceAndTheMarkerStopsTurning) {
    WatchStage stage(kTriangle);
    stage.Frame();
    stage.Run(1);
    const float turned = stage.marker->transform().localEulerAngles().z;
    // The marker turns 30 degrees per second. The tolerance is one frame's worth of turning, as
    // the first frame may or may not add to the second that follows.
    EXPECT_NEAR(turned, 30, 30 * platform::HeadlessApp::kFrame + 1e-3);

    stage.GiveHeroBody({1, 0, 0}, 0.1f);
    stage.hero->targetHole = stage.elsewhere;
    stage.Frame();
    EXPECT_TRUE(stage.watcher->isCollision);
    // The catch ends the watching routine itself, which is why the marker's angle stays fixed from
    // here on.
    EXPECT_FALSE(stage.watcher->coUpdateDangerZone);
    const float stopped = stage.marker->transform().localEulerAngles().z;
    stage.Run(1);
    EXPECT_FLOAT_EQ(stage.marker->transform().localEulerAngles().z, stopped);
    int attacks = 0;
    // Each comparison adds 0 or 1, so only lines that match the text exactly are counted.
    for (const auto& line : stage.app.log().Texts()) attacks += line == "Enemy Attack";
    EXPECT_EQ(attacks, 1);
}

TEST(DangerZone, StopDangerZoneEndsTheWatch) {
    WatchStage stage(kTriangle);
    stage.Frame();
    stage.watcher->StopDangerZone();
    // The body arrives only after the watch has been stopped, so an earlier catch cannot blur the
    // result.
    stage.GiveHeroBody({1, 0, 0}, 0.1f);
    stage.hero->targetHole = stage.elsewhere;
    stage.Frame(3);
    EXPECT_FALSE(stage.watcher->isCollision);
}

TEST(DangerZone, FightingHidesTheMarker) {
    WatchStage stage(kTriangle);
    stage.Frame();
    stage.watcher->Fighting(2);
    EXPECT_FALSE(stage.marker->activeSelf());
}

// Once the level is over, or the enemy has been beaten, nobody comes out any more.
TEST(DangerZone, NobodyComesOutAfterTheLevelEndsOrOnceBeaten) {
    // Every ending gets a fresh stage, because the flags it sets would otherwise carry over into
    // the next round.
    for (int ending = 0; ending < 4; ++ending) {
        WatchStage stage(kTriangle);
        stage.Frame();
        if (ending == 0) stage.level->isWin = true;
        if (ending == 1) stage.level->isLose = true;
        if (ending == 2) stage.controller->currentState = GameController::State::Menu;
        if (ending == 3) stage.watcher->DoLose();
        // These frames let the watch notice the ending before the hero steps onto the outline.
        stage.Frame(2);
        stage.GiveHeroBody({1, 0, 0}, 0.1f);
        stage.hero->targetHole = stage.elsewhere;
        stage.Frame(3);
        EXPECT_FALSE(stage.watcher->isCollision) << ending;
        EXPECT_FALSE(stage.level->enemyAttack) << ending;
    }
}

TEST(DangerZone, AnEmptyOutlineCatchesNothing) {
    WatchStage stage({});
    // The body stands right on the enemy, which shows that nearness alone catches nobody when
    // there are no sides to search.
    stage.GiveHeroBody({3, 0, 0}, 0.5f);
    stage.hero->targetHole = stage.elsewhere;
    stage.Frame(3);
    EXPECT_FALSE(stage.watcher->isCollision);
}

TEST(DangerOutline, OnlyTheFirstColliderMetOnASideCounts) {
    ActorStage stage;
    // Walls on either side of the hero hide him from both directions of the closed outline.
    platform::CircleCollider2D* walls[2];
    for (int i = 0; i < 2; ++i) {
        auto& wall = stage.app.scene().CreateObject("wall");
        wall.transform().SetPosition({i == 0 ? 0.5f : 1.8f, 0, 0});
        walls[i] = &wall.AddComponent<platform::CircleCollider2D>(0.1f);
    }
    stage.GiveHeroBody({1.2f, 0, 0}, 0.1f);
    // Two corners make a closed outline of two sides, there and back along the same line. From the
    // left the wall at 0.5 comes before the hero at 1.2; from the right the wall at 1.8 does.
    const std::vector<Vector3> there_and_back = {{0, 0, 0}, {2, 0, 0}};
    int asked = 0;
    auto wanted = [&] {
        ++asked;
        return true;
    };
    // A mask of -1 has every bit set, so no layer is left out. The callback is not asked, since
    // neither side meets the hero first.
    EXPECT_FALSE(DangerOutline::CatchesPlayer(there_and_back, -1, wanted));
    EXPECT_EQ(asked, 0);

    walls[1]->enabled = false;  // the way back now meets the hero first
    // The way out is still blocked by the wall at 0.5, so the single question comes from the way
    // back.
    EXPECT_TRUE(DangerOutline::CatchesPlayer(there_and_back, -1, wanted));
    EXPECT_EQ(asked, 1);
}

TEST(DangerOutline, TheLayerMaskChoosesWhatIsMet) {
    ActorStage stage;
    stage.GiveHeroBody({1, 0, 0}, 0.1f);
    auto& body = *stage.hero->transform().GetChild(stage.hero->transform().childCount() - 1);
    body.gameObject().SetLayer(8);
    const std::vector<Vector3> side = {{0, 0, 0}, {2, 0, 0}};
    auto yes = [] { return true; };
    EXPECT_TRUE(DangerOutline::CatchesPlayer(side, platform::Physics2D::LayerBit(8), yes));
    EXPECT_FALSE(DangerOutline::CatchesPlayer(side, platform::Physics2D::LayerBit(9), yes));
}

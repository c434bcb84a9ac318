/*
 * Pins down how height on screen becomes a drawing order, first through DepthOrder::ForScreenY
 * alone, then on the canvases of a hero and an enemy. A lower position gets a higher order and so
 * draws in front. The last test covers how often a canvas is brought up to date.
 */
#include <gtest/gtest.h>

#include "ActorStage.h"
#include "actors/DepthOrder.h"

using platform::Vector3;

namespace {

struct ScreenCase {
    float screenY;
    int order;
};

class DepthOrderValues : public ::testing::TestWithParam<ScreenCase> {};

}  // namespace

TEST_P(DepthOrderValues, LowerOnScreenDrawsLater) {
    EXPECT_EQ(DepthOrder::ForScreenY(GetParam().screenY), GetParam().order);
}

// The values follow 3800 minus the screen height, rounded to the nearest whole number: 100.4 gives
// 3699.6 and so 3700, while 100.6 gives 3699. Heights below the screen are not clamped, so -200
// gives 4000.
INSTANTIATE_TEST_SUITE_P(Heights, DepthOrderValues,
                         ::testing::Values(ScreenCase{0, 3800}, ScreenCase{640, 3160},
                                           ScreenCase{1280, 2520}, ScreenCase{100.4f, 3700},
                                           ScreenCase{100.6f, 3699}, ScreenCase{-200, 4000}));

namespace {

struct WorldCase {
    float worldY;
    int order;
};

class ActorDepth : public ::testing::TestWithParam<WorldCase> {};

}  // namespace

// The camera shows 100 pixels per unit with the world origin at the middle of the screen.
TEST_P(ActorDepth, HeroAndEnemyCanvasesTakeTheirOrderFromTheirScreenHeight) {
    ActorStage stage;
    Enemy& enemy = stage.AddEnemy("enemy_sword", WeaponType::Sword, 5);
    auto& canvasObject = stage.app.scene().CreateObject("canvas", &enemy.transform());
    auto& enemyCanvas =
        canvasObject.AddComponent<platform::Canvas>(platform::Canvas::RenderMode::WorldSpace);
    enemy.listCanvas = {&enemyCanvas};
    stage.heroCanvas->transform().SetPosition({1, GetParam().worldY, 0});
    // The enemy's canvas depth is ignored.
    canvasObject.transform().SetPosition({-1, GetParam().worldY, 4});
    stage.Frame();
    EXPECT_EQ(stage.heroCanvas->sortingOrder(), GetParam().order);
    EXPECT_EQ(enemyCanvas.sortingOrder(), GetParam().order);
}

// World height 0 is pixel 640, hence 3160. Height -2 is pixel 440 and gives 3360; 3.5 is pixel 990
// and gives 2810.
INSTANTIATE_TEST_SUITE_P(Heights, ActorDepth,
                         ::testing::Values(WorldCase{0, 3160}, WorldCase{-2, 3360},
                                           WorldCase{3.5f, 2810}));

TEST(ActorDepth, RefreshesEveryHalfSecond) {
    ActorStage stage;
    stage.Frame();
    EXPECT_EQ(stage.heroCanvas->sortingOrder(), 3160);
    stage.heroCanvas->transform().SetPosition({0, -1, 0});
    // Two frames short of the half second the old order still stands, and the two frames after
    // that carry it past the refresh.
    stage.Run(0.5 - 2 * platform::HeadlessApp::kFrame);
    EXPECT_EQ(stage.heroCanvas->sortingOrder(), 3160);
    stage.Frame(2);
    EXPECT_EQ(stage.heroCanvas->sortingOrder(), 3260);
}

// What the game scene itself shows before any level plays.
#include <gtest/gtest.h>

#include <cmath>

#include "ScreensFixture.h"
#include "platform/render/Camera.h"
#include "platform/skeleton/SkeletonView.h"

namespace {

// Tests only the view's position, not the extent of its picture, against a 720 by 1280 screen with
// the edges included. A main camera must exist.
bool OnScreen(const platform::SkeletonView& view) {
    const platform::Camera* camera = platform::Camera::main();
    const platform::Vector3 p = camera->WorldToScreenPoint(view.transform().position());
    return p.x >= 0 && p.y >= 0 && p.x <= 720 && p.y <= 1280;
}

TEST(GameScene, EffectsWaitOutOfSightUntilTheyFirstPlay) {
    screenstest::GameFixture fixture;
    GameController& controller = fixture.controller();
    std::vector<platform::SkeletonView*> effects = controller.listHitBlueSkeleton;
    effects.insert(effects.end(), controller.listHitRedSkeleton.begin(),
                   controller.listHitRedSkeleton.end());
    effects.push_back(controller.levelUpSkeleton);
    effects.push_back(controller.mergeSkeleton);
    // The level-up and merge effects make two, so this demands at least two hit effects as well;
    // with empty lists the loop would prove little.
    ASSERT_GE(effects.size(), 4u);
    for (const platform::SkeletonView* effect : effects) {
        ASSERT_NE(effect, nullptr);
        EXPECT_FALSE(OnScreen(*effect)) << effect->gameObject().name();
    }
    // Played on a figure, an effect comes to it.
    platform::GameObject& figure = fixture.app.scene().CreateObject("Figure");
    // A point within the camera's view. No frame is run afterwards, so PlaceLevelUpAnim has to
    // move the effect at once.
    figure.transform().SetPosition({1, 2, 0});
    controller.PlaceLevelUpAnim(figure);
    EXPECT_TRUE(OnScreen(*controller.levelUpSkeleton));
}

}  // namespace

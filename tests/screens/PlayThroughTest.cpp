/*
 * Plays level 1 to its end twice, once with a winning tap and once with a losing one. Each case
 * builds a fresh fixture, turns a world point into a press through the camera, then steps frames
 * until the matching popup is active. The log and the stored progress are read only after that
 * wait.
 */
#include <gtest/gtest.h>

#include "persist/SectionSettings.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "screens/ScreensFixture.h"
#include "ui/GamePlay.h"
#include "ui/LosePopup.h"
#include "ui/WinPopup.h"

namespace {

using screenstest::GameFixture;

// A tap on the board at a world point, through the whole touch path: the screen, the input
// service, the level's touch component and the level itself.
void TapAt(GameFixture& f, platform::Vector3 world) {
    const platform::Vector3 screen = f.game.camera->WorldToScreenPoint(world);
    auto& input = f.app.engine().Get<platform::Input>();
    input.Press({screen.x, screen.y});
    // Press and release get a frame each, so the touch is down in one frame and up in the next.
    f.app.RunFrame();
    input.Release();
    f.app.RunFrame();
}

TEST(PlayThrough, TappingThePrincessOfLevelOneWinsAndOpensTheWinPopup) {
    GameFixture f;
    f.app.RunSeconds(0.5);
    TapAt(f, {1.4f, 2.6f, 0});
    ASSERT_TRUE(f.app.RunUntil([&] { return f.game.winPopup->gameObject().activeSelf(); }, 30));
    EXPECT_FALSE(f.game.gamePlay->gameObject().activeSelf());
    EXPECT_TRUE(f.app.log().Contains("Complete 01"));
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 2);
    EXPECT_EQ(f.controller().currentLevelID, 2);
}

TEST(PlayThrough, TappingTheBruteOfLevelOneLosesAndOpensTheLosePopup) {
    GameFixture f;
    f.app.RunSeconds(0.5);
    TapAt(f, {2.2f, -2.4f, 0});
    ASSERT_TRUE(f.app.RunUntil([&] { return f.game.losePopup->gameObject().activeSelf(); }, 30));
    EXPECT_FALSE(f.game.gamePlay->gameObject().activeSelf());
    EXPECT_TRUE(f.app.log().Contains("Fail 01"));
    // A loss unlocks nothing, where the win above moves this to 2.
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 1);
}

}  // namespace

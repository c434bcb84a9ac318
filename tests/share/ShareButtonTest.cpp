#include <gtest/gtest.h>

#include <filesystem>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "screens/ScreensFixture.h"
#include "share/ImageCapturing.h"
#include "share/ShareRig.h"
#include "ui/UIController.h"
#include "ui/WinPopup.h"

namespace {

// The share button of the win popup, in the whole game scene: it shows the capture canvas,
// and 0.05 s later the capture camera's view of the solved level goes to the share sheet.
TEST(ShareButton, SharesAPictureOfTheSolvedLevelFromTheWinPopup) {
    screenstest::GameFixture f;
    sharetest::ShareRig rig(f.app.engine());
    ImageCapturing& capturing = *f.game.share.imageCapturing;
    ASSERT_NE(capturing.captureCamera, nullptr);
    f.controller().DoWin();
    f.app.RunSeconds(1.5);  // the popup is open and its buttons have grown in
    ASSERT_TRUE(f.game.winPopup->gameObject().activeSelf());
    platform::Button& share = *f.game.share.shareButton;
    EXPECT_EQ(share.gameObject().name(), "btnShare");
    EXPECT_EQ(share.transform().localScale().x, 1);

    ASSERT_TRUE(f.Press(share));  // through the button's pulse, as every button of the game
    EXPECT_TRUE(UIController::instance->captureCanvasObj->activeSelf());
    f.app.RunFrames(2);
    EXPECT_TRUE(rig.renderer->calls.empty());
    f.app.RunFrames(2);
    ASSERT_EQ(rig.renderer->calls.size(), 1u);
    EXPECT_EQ(rig.renderer->calls[0].camera, capturing.captureCamera);
    EXPECT_EQ(rig.renderer->calls[0].size, (platform::Vector2{720, 1280}));  // the whole screen
    ASSERT_EQ(rig.sheet->requests().size(), 1u);
    EXPECT_EQ(rig.sheet->requests()[0].file, rig.file());
    EXPECT_TRUE(std::filesystem::exists(rig.file()));
    EXPECT_TRUE(f.game.winPopup->gameObject().activeSelf());  // the popup stays open

    // Closing the popup hides the capture canvas and the share button with it.
    f.game.winPopup->OnClose();
    EXPECT_FALSE(UIController::instance->captureCanvasObj->activeSelf());
    EXPECT_EQ(share.transform().localScale().x, 0);
}

}  // namespace

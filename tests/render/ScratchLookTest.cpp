/*
 * Plays level 5 to a win in an offscreen 720 x 1280 app and writes two pictures under /tmp, one
 * after the win and one after the rate prompt's close button is clicked. Time moves only through
 * engine steps of 1/60 s, so the waits are game time, not real time. The last step runs the share
 * capture.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameScene.h"
#include "app/sdl/GamePictures.h"
#include "flow/GameController.h"
#include "persist/SectionSettings.h"
#include "platform/backends/sdl/SdlApp.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureBook.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/RenderService.h"
#include "share/RateController.h"
#include "ui/GamePlay.h"
#include "platform/ui/Button.h"

using namespace platform;

TEST(ScratchLook, RatePrompt) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlApp::Options options;
    options.width = 720;
    options.height = 1280;
    options.screenshot = "/tmp/unused.png";
    auto app = SdlApp::Create(options);
    ASSERT_TRUE(app);
    Engine& engine = app->engine();
    GamePictures::Fill(engine.Get<PictureBook>());
    // Progress is stored before the scene is built, so the game starts with level 5 already
    // reached.
    SectionSettings::SetFirstOpen(false);
    SectionSettings::SetBiggestPlayLevel(5);
    SectionSettings::SetCurrentLevel(5);
    GameScene::Parts game = GameScene::Build(engine.scene());
    for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60);
    game.controller->LoadLevel(5);
    game.gamePlay->OnOpen();
    for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60);
    game.controller->DoWin();
    // 150 steps of 1/60 s give the win 2.5 seconds of game time before the picture.
    for (int i = 0; i < 150; ++i) engine.Step(1.0 / 60);
    auto image = engine.Get<RenderService>().Capture(*game.camera, {720, 1280}, true);
    ASSERT_TRUE(image);
    PngEncoder::Write(*image, "/tmp/look-rate.png");
    game.share.rateCloseButton->Click();
    for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);
    image = engine.Get<RenderService>().Capture(*game.camera, {720, 1280}, true);
    PngEncoder::Write(*image, "/tmp/look-win.png");
    game.controller->CaptureShare();
    engine.Step(1.0 / 60);
}

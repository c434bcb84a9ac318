#include "app/sdl/DesktopGame.h"

#include "app/sdl/BoardLook.h"
#include "app/sdl/GamePictures.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureBook.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/SpriteRegistry.h"

namespace {

const platform::Color kSky = platform::Color::FromBytes(146, 190, 136);

}  // namespace

GameScene::Parts DesktopGame::Build(platform::Engine& engine) {
    GamePictures::Fill(engine.Get<platform::PictureBook>(), engine.Get<platform::SpriteRegistry>());
    GameScene::Parts game = GameScene::Build(engine.scene());
    game.camera->backgroundColor = kSky;
    game.captureCamera->backgroundColor = kSky;
    BoardLook& look = engine.scene().CreateObject("BoardLook").AddComponent<BoardLook>();
    look.liveCamera = game.camera;
    look.copyCamera = game.captureCamera;
    look.menuSky = kSky;
    return game;
}

std::optional<std::vector<std::string>> DesktopGame::TapsFor(const ScreenStage::Request& request) {
    if (request.screen == ScreenStage::Screen::Win) return ScreenStage::WinningTaps(request.level);
    // Searched before the game starts: the search plays on an engine of its own.
    if (request.screen == ScreenStage::Screen::Lose)
        return ScreenStage::FindLosingTaps(request.level);
    return std::vector<std::string>{};
}

ScreenStage& DesktopGame::Stage(platform::Engine& engine, const ScreenStage::Request& request,
                                std::vector<std::string> taps) {
    ScreenStage& stage = engine.scene().CreateObject("ScreenStage").AddComponent<ScreenStage>();
    stage.request = request;
    stage.taps = std::move(taps);
    return stage;
}

#include "app/sdl/DesktopGame.h"

#include "app/sdl/WindowedScene.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

GameScene::Parts DesktopGame::Build(platform::Engine& engine) {
    // The looks are shared with the browser build, which has no screen stages.
    return WindowedScene::Build(engine);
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

// The game in a browser page (web/index.html): the same game scene as the desktop, drawn by
// the same draw lists, on the page's canvas.
#include <emscripten/emscripten.h>

#include "app/GameScene.h"
#include "app/sdl/BoardLook.h"
#include "app/sdl/GamePictures.h"
#include "app/web/WebProbe.h"
#include "platform/backends/sdl/GlesRenderer.h"
#include "platform/backends/sdl/OpenALAudio.h"
#include "platform/backends/web/WebApp.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureBook.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/SpriteRegistry.h"

namespace {

const platform::Color kSky = platform::Color::FromBytes(146, 190, 136);
constexpr const char* kCanvas = "#canvas";

}  // namespace

// The page's window into the game (tests, the frame-time report): see WebProbe.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_probe(WebProbe* probe) {
    return probe ? probe->ReadForPage() : "{}";
}

int main() {
    platform::WebApp::Options options;
    options.canvas = kCanvas;
    options.font = "/fonts/game.ttf";
    options.renderer = [](std::unique_ptr<platform::TrueTypeFont> font) {
        return std::unique_ptr<platform::RenderBackend>(
            platform::GlesRenderer::Create(std::move(font)));
    };
    options.audio = [] { return platform::OpenALAudio::Create(); };
    std::unique_ptr<platform::WebApp> app = platform::WebApp::Create(options);
    if (!app) return 1;
    platform::Engine& engine = app->engine();
    GamePictures::Fill(engine.Get<platform::PictureBook>(), engine.Get<platform::SpriteRegistry>());
    GameScene::Parts game = GameScene::Build(engine.scene());
    game.camera->backgroundColor = kSky;
    game.captureCamera->backgroundColor = kSky;
    BoardLook& look = engine.scene().CreateObject("BoardLook").AddComponent<BoardLook>();
    look.liveCamera = game.camera;
    look.copyCamera = game.captureCamera;
    look.menuSky = kSky;
    WebProbe probe(engine, game, kCanvas);
    EM_ASM({ Module["probePointer"] = $0; }, &probe);
    app->Run();  // does not return; app and probe live on with the page
    return 0;
}

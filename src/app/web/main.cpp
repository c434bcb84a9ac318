// The game in a browser page (web/index.html): the same game scene as the desktop, drawn by
// the same draw lists, on the page's canvas.
#include <emscripten/emscripten.h>

#include "app/GameScene.h"
#include "app/sdl/WindowedScene.h"
#include "app/web/WebProbe.h"
#include "platform/backends/sdl/GlesRenderer.h"
#include "platform/backends/sdl/OpenALAudio.h"
#include "platform/backends/web/WebApp.h"

namespace {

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
    GameScene::Parts game = WindowedScene::Build(engine);
    WebProbe probe(engine, game, kCanvas);
    EM_ASM({ Module["probePointer"] = $0; }, &probe);
    app->Run();  // does not return; app and probe live on with the page
    return 0;
}

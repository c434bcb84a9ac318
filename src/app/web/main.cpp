// The game in a browser page (web/index.html): the same game scene as the desktop, drawn by
// the same draw lists, on the page's canvas.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "app/sdl/WindowedScene.h"
#include "app/web/WebProbe.h"
#include "platform/ads/HouseAdLibrary.h"
#include "platform/backends/sdl/GlesRenderer.h"
#include "platform/backends/sdl/OpenALAudio.h"
#include "platform/backends/web/FetchHttpBackend.h"
#include "platform/backends/web/WebApp.h"
#include "platform/backends/web/WebShareSheet.h"
#include "platform/backends/web/WebUrlOpener.h"
#include "platform/backends/web/WebVideoDecoder.h"
#include "platform/config/Settings.h"
#include "platform/http/Http.h"
#include "platform/share/ShareSheet.h"
#include "platform/url/UrlOpener.h"
#include "platform/video/VideoTextures.h"

extern "C" char* velmora_page_server();

namespace {

constexpr const char* kCanvas = "#canvas";

// The server a page that hosts the game names before it loads (window.velmoraServer: a
// test's or a portal's own script, never the address bar), else the settings' serverUrl.
std::string PageServer() {
    std::unique_ptr<char, decltype(&std::free)> named(velmora_page_server(), std::free);
    return named ? std::string(named.get()) : std::string();
}

// The browser's tabs, share sheet, fetch and video, and our house advert network, as the
// desktop has its own.
void UseOnlineServices(platform::Engine& engine) {
    engine.Get<platform::UrlOpener>().SetOpener(
        [](const std::string& url) { platform::WebUrlOpener::Open(url); });
    engine.Get<platform::ShareSheet>().SetBackend(std::make_unique<platform::WebShareSheet>());
    engine.Get<platform::Http>().SetBackend(std::make_unique<platform::FetchHttpBackend>());
    engine.Get<platform::VideoTextures>().SetDecoderFactory(
        [] { return std::make_unique<platform::WebVideoDecoder>(); });
    auto& settings = engine.Get<platform::Settings>();
    const std::string server = PageServer();
    if (!server.empty()) settings.Set("serverUrl", server);
    platform::InstallHouseNetworks(engine, settings.Get("serverUrl"));
}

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
    UseOnlineServices(engine);
    GameScene::Parts game = WindowedScene::Build(engine);
    GameScene::AddOnlineServices(engine.scene());
    WebProbe probe(engine, game, kCanvas);
    EM_ASM({ Module["probePointer"] = $0; }, &probe);
    app->Run();  // does not return; app and probe live on with the page
    return 0;
}

// The desktop game: a window, or with --screenshot FILE a picture of frame N and no window.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ScreenStage.h"
#include "app/Simulator.h"
#include "app/sdl/DesktopGame.h"
#include "app/sdl/DesktopServices.h"
#include "app/sdl/LevelOpener.h"
#include "app/sdl/ScriptedTaps.h"
#include "levels/format/LevelLoader.h"
#include "platform/ads/HouseAdLibrary.h"
#include "platform/backends/sdl/SdlApp.h"
#include "platform/config/Settings.h"
#include "platform/http/Http.h"
#include "platform/video/VideoTextures.h"
#ifdef VELMORA_NATIVE
#include "platform/backends/native/CurlHttpBackend.h"
#include "platform/backends/native/FfmpegVideoDecoder.h"
#endif
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

void PrintUsage() {
    std::printf(
        "usage: velmora [--level FILE] [--screenshot FILE] [--frames N] [--size WxH] [--prefs "
        "FILE]\n"
        "  --level FILE       open this level file at once (as level N of LevelN.json, else 1)\n"
        "  --screenshot FILE  render N frames of 1/60 s, write the last as PNG and exit\n"
        "  --frames N         frames before the screenshot (default 120)\n"
        "  --size WxH         window or picture size in pixels\n"
        "  --prefs FILE       settings file (default: the player's own; memory for shots)\n"
        "  --tap X,Y@N        tap screen pixel X,Y (from the lower left) at frame N\n"
        "  --scene SCREEN     with --screenshot: picture one screen, reached as a player\n"
        "                     would: menu, select, play:N, win:N, lose:N or hint:N\n"
        "  --server URL       the configuration and advert server (default: the settings'\n"
        "                     serverUrl; screenshots talk to a server only when given one)\n");
}

// Reads a text such as "360,200@90" as x 360, y 200 and frame 90. All three numbers must be found;
// otherwise `tap` stays as it was, because it is written only after the check.
bool ParseTap(const char* text, ScriptedTaps::Tap& tap) {
    float x = 0, y = 0;
    unsigned long long frame = 0;
    if (std::sscanf(text, "%f,%f@%llu", &x, &y, &frame) != 3) return false;
    tap = {{x, y}, frame};
    return true;
}

// Takes "720x1280" as width 720 and height 1280 and turns down zero or negative sides. The outputs
// may already be overwritten when this returns false, so a caller must not go on with them; main
// exits.
bool ParseSize(const char* text, int& width, int& height) {
    return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

// The real web client, video decoder and our house advert network.
void UseOnlineServices(platform::Engine& engine, const std::string& server) {
    // The address goes into the settings first, because the house networks below are installed
    // with whatever the settings then hold. An empty `server` leaves the stored address alone.
    auto& settings = engine.Get<platform::Settings>();
    if (!server.empty()) settings.Set("serverUrl", server);
#ifdef VELMORA_NATIVE
    engine.Get<platform::Http>().SetBackend(std::make_unique<platform::CurlHttpBackend>());
    engine.Get<platform::VideoTextures>().SetDecoderFactory(
        [] { return std::make_unique<platform::FfmpegVideoDecoder>(); });
#endif
    platform::InstallHouseNetworks(engine, settings.Get("serverUrl"));
}

}  // namespace

int main(int argc, char** argv) {
    platform::SdlApp::Options options;
    bool sized = false;
    std::vector<ScriptedTaps::Tap> taps;
    std::optional<std::filesystem::path> levelFile;
    std::optional<ScreenStage::Request> scene;
    std::string server;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option in last place has no value, so it matches none of the branches that need one
        // and ends in the usage text with status 2. Where there is a value, ++i steps over it so
        // that the loop doesn't read it as an option.
        bool hasValue = i + 1 < argc;
        if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--frames" && hasValue) {
            // atoi gives 0 for text that is no number; the max turns that, and any negative count,
            // into 1 frame.
            options.frames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--size" && hasValue) {
            if (!ParseSize(argv[++i], options.width, options.height)) {
                PrintUsage();
                return 2;
            }
            sized = true;
        } else if (arg == "--tap" && hasValue) {
            ScriptedTaps::Tap tap;
            if (!ParseTap(argv[++i], tap)) {
                PrintUsage();
                return 2;
            }
            taps.push_back(tap);
        } else if (arg == "--level" && hasValue) {
            levelFile = argv[++i];
        } else if (arg == "--scene" && hasValue) {
            scene = ScreenStage::Parse(argv[++i]);
            if (!scene) {
                PrintUsage();
                return 2;
            }
        } else if (arg == "--server" && hasValue) {
            server = argv[++i];
        } else if (arg == "--prefs" && hasValue) {
            options.prefs = argv[++i];
        } else {
            PrintUsage();
            return arg == "--help" || arg == "-h" ? 0 : 2;
        }
    }
    // A screenshot is taken at the reference size of the layout unless asked otherwise.
    if (options.screenshot && !sized) options.width = 720, options.height = 1280;

    // A level file with a mistake is named with its one line before any window opens.
    std::optional<levels::format::LevelLoadResult> level;
    if (levelFile) {
        level = levels::format::LevelLoader::LoadFile(*levelFile);
        for (const std::string& warning : level->warnings)
            std::fprintf(stderr, "%s\n", warning.c_str());
        // Warnings alone don't stop the run; only a failed load does.
        if (!level->ok()) {
            std::fprintf(stderr, "%s\n", level->error.c_str());
            return 2;
        }
    }
    if (scene && !options.screenshot) {
        PrintUsage();
        return 2;
    }
    std::vector<std::string> stageTaps;
    // Set only after the scene is built, yet the callback below needs it. The lambda therefore
    // captures this variable by reference and answers false while it is still null. The variable
    // belongs to main, so it outlasts app->Run().
    ScreenStage* stage = nullptr;
    if (scene) {
        std::optional<std::vector<std::string>> found = DesktopGame::TapsFor(*scene);
        if (!found) {
            std::fprintf(stderr, "velmora: no short way to lose level %d\n", scene->level);
            return 1;
        }
        stageTaps = *found;
        // Walking to a screen can take long, so the limit becomes at least 7200 frames, 120
        // seconds at 1/60 s each. A larger --frames value is kept.
        options.frames = std::max(options.frames, 60 * 120);
        // A stage with an error counts as ready too, so that a walk that has failed isn't waited
        // for.
        options.ready = [&stage] { return stage && (stage->ready() || !stage->error().empty()); };
    }

    std::unique_ptr<platform::SdlApp> app = platform::SdlApp::Create(options);
    if (!app) return 1;
    platform::Engine& engine = app->engine();
    // A screenshot run opens no page and no folder; the log says what it would have opened.
    if (!options.screenshot) DesktopServices::Install(engine);
    // The store is prepared once the app exists but before the scene is built, so that the game
    // starts from the prepared progress.
    if (scene) ScreenStage::PrepareStore(*scene);
    const bool online = !options.screenshot || !server.empty();
    if (online) UseOnlineServices(engine, server);
    GameScene::Parts game = DesktopGame::Build(engine);
    if (online) GameScene::AddOnlineServices(engine.scene());
    if (level) {
        auto& opener = engine.scene().CreateObject("LevelOpener").AddComponent<LevelOpener>();
        // `level` is filled only from `levelFile`, so both hold a value here. A file name that
        // yields no id falls back to 1.
        opener.level = *level->level;
        opener.id = Simulator::IdFromFileName(*levelFile).value_or(1);
        opener.game = game;
    }
    if (!taps.empty()) engine.scene().CreateObject("Taps").AddComponent<ScriptedTaps>().taps = taps;
    // From here on the ready callback has a stage to ask.
    if (scene) stage = &DesktopGame::Stage(engine, *scene, stageTaps);
    int status = app->Run();
    // An error of the stage wins over the status of the run: its reason is printed and the exit
    // status is 1, even if Run() returned 0.
    if (stage && !stage->error().empty()) {
        std::fprintf(stderr, "velmora: %s\n", stage->error().c_str());
        return 1;
    }
    return status;
}

#include "platform/backends/sdl/SdlApp.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_LEAK_CHECK 1
#endif
#endif
#if VELMORA_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <thread>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/LogFile.h"
#include "platform/audio/AudioService.h"
#include "platform/backends/sdl/GlesRenderer.h"
#include "platform/backends/sdl/OpenALAudio.h"
#include "platform/input/Input.h"
#include "platform/prefs/MemoryStore.h"
#include "platform/prefs/SqliteStore.h"
#include "platform/render/Camera.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/render/TrueTypeFont.h"

namespace platform {
namespace {

constexpr double kFixedFrame = 1.0 / 60.0;

// The log echoes to stderr (StartLog), so one line reaches both the terminal and the file.
// In a build with the address sanitizer the leak check runs here, before SDL unloads the GL
// driver: once unloaded, what the driver allocated could no longer be named, and so could not
// be told apart from our own leaks (the sanitizer's suppressions name the driver's libraries).
// It runs once; the check at exit is then skipped.
void CheckLeaksWhileTheDriverIsLoaded() {
#if VELMORA_LEAK_CHECK
    __lsan_do_leak_check();
#endif
}

void Fail(const std::string& what) {
    Log::Error(what + ": " + SDL_GetError());
}

}  // namespace

SdlApp::SdlApp(const Options& options) : options_(options), engine_(std::make_unique<Engine>()) {}

std::unique_ptr<SdlApp> SdlApp::Create(const Options& options) {
    std::unique_ptr<SdlApp> app(new SdlApp(options));
    app->StartLog();
    app->StartWorkers();
    if (!app->Open()) return nullptr;
    app->InstallServices();
    return app;
}

void SdlApp::StartWorkers() {
    font_ = std::async(std::launch::async,
                       [] { return TrueTypeFont::Load(TrueTypeFont::DefaultPath()); });
    audio_ = std::async(std::launch::async, [] { return OpenALAudio::Create(); });
}

bool SdlApp::Open() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fail("SDL does not start");
        return false;
    }
    sdlStarted_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    bool windowed = !options_.screenshot;
    if (windowed) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                   (windowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN);
    window_ = SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_ && windowed) {
        // No multisampling on this display: plain edges rather than no game.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window_ = SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height, flags);
    }
    if (!window_) {
        Fail("no window");
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Fail("no GLES 2 context");
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (windowed) vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    std::unique_ptr<GlesRenderer> renderer = GlesRenderer::Create(font_.get());
    if (!renderer) {
        Fail("no renderer");
        return false;
    }
    renderer_ = renderer.get();
    engine_->Get<RenderService>().SetBackend(std::move(renderer));
    // A screenshot run draws only the frame it writes.
    if (options_.screenshot) engine_->Get<RenderService>().drawFrames = false;
    return true;
}

void SdlApp::StartLog() {
    Log& log = engine_->log();
    log.SetEcho(true);
    // A screenshot run leaves the player's folder alone, as it leaves their settings.
    if (options_.screenshot) return;
    std::string problem;
    if (DataFolder::Ensure(problem))
        logFile_ = LogFile::Open(DataFolder::Path() / "velmora.log", problem);
    if (!logFile_) {
        Log::Warning("log: " + problem + "; logging to the terminal only");
        return;
    }
    log.SetSink([file = logFile_.get()](const LogLine& line) { file->Write(line); });
}

void SdlApp::InstallServices() {
    Engine& engine = *engine_;
    if (options_.prefs)
        engine.SetPrefs(std::make_unique<SqliteStore>(*options_.prefs));
    else if (options_.screenshot)
        engine.SetPrefs(std::make_unique<MemoryStore>());
    else
        engine.SetPrefs(std::make_unique<SqliteStore>(SqliteStore::DefaultPath()));
    engine.Get<AudioService>().SetBackend(audio_.get());
    engine.Get<Input>();
    UpdateScreenSize();
}

SdlApp::~SdlApp() {
    if (engine_) {
        engine_->scene().Clear();
        // The renderer's GL objects go while their context still lives.
        engine_->Get<RenderService>().SetBackend(nullptr);
    }
    engine_.reset();
    logFile_.reset();
    CheckLeaksWhileTheDriverIsLoaded();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

void SdlApp::UpdateScreenSize() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (width <= 0 || height <= 0) SDL_GetWindowSize(window_, &width, &height);
    engine_->Get<Screen>().SetSize({static_cast<float>(width), static_cast<float>(height)});
}

Vector2 SdlApp::WindowToScreen(float x, float y) const {
    // SDL counts window points from the top left; the game counts drawable pixels from the
    // bottom left, y up.
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    Vector2 screen = engine_->Get<Screen>().size();
    float sx = screen.x / static_cast<float>(std::max(windowWidth, 1));
    float sy = screen.y / static_cast<float>(std::max(windowHeight, 1));
    return {x * sx, screen.y - y * sy};
}

int SdlApp::FingerIdFor(long long sdlFinger) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    return fingers_[sdlFinger] = nextFinger_++;
}

void SdlApp::Handle(const SDL_Event& event) {
    Input& input = engine_->Get<Input>();
    switch (event.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE) running_ = false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
            break;
        // The mouse is finger 0; SDL's mouse copies of touches are left out, the touches
        // themselves come below.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                input.Press(WindowToScreen(static_cast<float>(event.button.x),
                                           static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK))
                input.Move(WindowToScreen(static_cast<float>(event.motion.x),
                                          static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                input.Release();
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                      ? -static_cast<float>(event.wheel.y)
                                      : static_cast<float>(event.wheel.y);
            input.Scroll(WindowToScreen(static_cast<float>(x), static_cast<float>(y)), notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions come as 0..1 of the window, from the top left.
            Vector2 screen = engine_->Get<Screen>().size();
            Vector2 at{event.tfinger.x * screen.x, (1 - event.tfinger.y) * screen.y};
            int id = FingerIdFor(static_cast<long long>(event.tfinger.fingerId));
            if (event.type == SDL_FINGERDOWN) input.Press(at, id);
            if (event.type == SDL_FINGERMOTION) input.Move(at, id);
            if (event.type == SDL_FINGERUP) {
                input.Release(id);
                fingers_.erase(static_cast<long long>(event.tfinger.fingerId));
            }
            break;
        }
        default:
            break;
    }
}

void SdlApp::HandleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

int SdlApp::WriteScreenshot() {
    const Camera* camera = Camera::main();
    if (!camera) {
        std::fprintf(stderr, "velmora: no main camera to take a screenshot with\n");
        return 1;
    }
    std::optional<PixelImage> image =
        engine_->Get<RenderService>().Capture(*camera, engine_->Get<Screen>().size(), true);
    if (!image || !PngEncoder::Write(*image, *options_.screenshot)) {
        std::fprintf(stderr, "velmora: cannot write %s\n", options_.screenshot->c_str());
        return 1;
    }
    std::printf("velmora: wrote %s (%d x %d)\n", options_.screenshot->c_str(), image->width,
                image->height);
    return 0;
}

bool SdlApp::RunFrame(double delta) {
    HandleEvents();
    engine_->Step(std::clamp(delta, 0.0, kMaxFrame));
    if (engine_->Get<RenderService>().framePresented()) SDL_GL_SwapWindow(window_);
    return running_;
}

int SdlApp::Run() {
    using Clock = std::chrono::steady_clock;
    constexpr auto kPace = std::chrono::microseconds(16667);  // 60 frames a second
    Clock::time_point last = Clock::now();
    RenderService& render = engine_->Get<RenderService>();
    for (int frames = 1; running_; ++frames) {
        Clock::time_point now = Clock::now();
        double delta = std::chrono::duration<double>(now - last).count();
        last = now;
        // The first frame is drawn even in a screenshot run: the cold start is measured to it.
        const bool drawing = render.drawFrames;
        if (frames == 1) render.drawFrames = true;
        // A screenshot run counts fixed frames: the same picture on every machine.
        if (!RunFrame(options_.screenshot ? kFixedFrame : delta)) break;
        if (frames == 1) {
            render.drawFrames = drawing;
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - created_).count();
            Log::Info("first frame " + std::to_string(static_cast<int>(ms)) + " ms after start");
            if (options_.screenshot) std::printf("velmora: first frame after %.0f ms\n", ms);
        }
        if (options_.screenshot && options_.ready && options_.ready()) return WriteScreenshot();
        if (options_.screenshot && frames >= options_.frames) {
            if (!options_.ready) return WriteScreenshot();
            std::fprintf(stderr, "velmora: the screen was not ready after %d frames\n", frames);
            return 1;
        }
        // Without vsync the loop would spin: it waits out the rest of the frame instead.
        if (!options_.screenshot && !vsync_) std::this_thread::sleep_until(now + kPace);
    }
    return 0;
}

}  // namespace platform

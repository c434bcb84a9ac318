#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"

namespace platform {

class AudioBackend;
class DeferredAudio;
class RenderBackend;
class TrueTypeFont;
class WebInput;

// The game in a browser page: a WebGL 1 context on the page's canvas (GLES2, for the same
// renderer and draw lists as the desktop), the engine stepped once per animation
// frame by the page's clock, touches and mouse fed to Input, the canvas kept at the size it
// shows times the device pixel ratio (sharp on high-density screens), sound through OpenAL,
// settings in localStorage.
class WebApp {
  public:
    // The longest frame the game is told about: a tab that slept must not make the hero jump.
    static constexpr double kMaxFrame = 0.1;

    struct Options {
        std::string canvas = "#canvas";  // CSS selector of the page's canvas
        std::filesystem::path font;      // the subset font packed with the page
        // The drawing and sound devices, made once the WebGL context is current. The program
        // chooses them (the desktop's GLES renderer and OpenAL device serve the web too).
        std::function<std::unique_ptr<RenderBackend>(std::unique_ptr<TrueTypeFont>)> renderer;
        std::function<std::unique_ptr<AudioBackend>()> audio;
    };

    // None (with the reason in the log and on the page) when WebGL cannot start.
    static std::unique_ptr<WebApp> Create(const Options& options);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    Engine& engine() { return *engine_; }
    // Hands the page's animation frames to the game. Does not return: the page goes on
    // running the game after main has ended.
    void Run();

  private:
    explicit WebApp(const Options& options);
    bool Open();
    void InstallServices();
    void FitCanvas();
    void RunFrame();
    static void Frame(void* app);
    // The sound device opens inside the player's first touchend, mousedown or keydown: the
    // one place a browser lets a page start sound, and start-up is spared its cost.
    void ListenForFirstGesture(bool on);
    static int OnGesture(int type, const void* event, void* app);

    Options options_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<WebInput> input_;
    DeferredAudio* audio_ = nullptr;  // owned by the engine's AudioService
    int context_ = 0;                 // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    double lastTime_ = -1;
    bool firstFrameShown_ = false;
};

}  // namespace platform

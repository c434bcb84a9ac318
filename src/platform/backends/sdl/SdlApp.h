#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>

#include "platform/Engine.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class AudioBackend;
class GlesRenderer;
class TrueTypeFont;
class LogFile;

// The desktop game: an SDL2 window with a GLES2 context, the engine driven frame by frame by
// the real clock, the mouse and touch screen fed to Input, the window's size as the Screen,
// sound through OpenAL and the settings in SQLite. The log goes to stderr and to velmora.log
// in the data folder (DataFolder), where a player can find it. With a screenshot file it renders a
// number of fixed 1/60 s frames instead, writes the last one as a PNG and stops (no display needed
// with SDL_VIDEODRIVER=offscreen).
class SdlApp {
  public:
    // The longest frame the game is told about: a stall (a dragged window, a debugger) must
    // not make the hero jump across the board.
    static constexpr double kMaxFrame = 0.1;

    struct Options {
        int width = 450;  // window size in screen points; the game is laid out for 9:16
        int height = 800;
        std::optional<std::filesystem::path> screenshot;
        int frames = 120;
        // When set, the screenshot is taken in the first frame in which it holds (`frames`
        // is then the most frames to wait for it), for pictures of a staged screen.
        std::function<bool()> ready;
        // Where the settings live; by default the player's own file, or memory for a
        // screenshot run, which must never touch the player's progress.
        std::optional<std::filesystem::path> prefs;
    };

    // None (with the reason on stderr and in the log) when SDL or GL cannot start.
    static std::unique_ptr<SdlApp> Create(const Options& options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    Engine& engine() { return *engine_; }
    // Runs until the window closes (or the screenshot is written); the process exit code.
    int Run();
    // One frame: the window's events, then one engine step of `delta` seconds (clamped to
    // kMaxFrame) and the picture shown. False once the player has closed the window.
    bool RunFrame(double delta);

  private:
    explicit SdlApp(const Options& options);
    void StartLog();
    bool Open();
    void InstallServices();
    void HandleEvents();
    void Handle(const SDL_Event& event);
    void UpdateScreenSize();
    Vector2 WindowToScreen(float x, float y) const;
    int FingerIdFor(long long sdlFinger);
    int WriteScreenshot();

    // Made on workers while SDL opens the window and its GL context (the longest part of a
    // cold start): the baked font and the sound device.
    void StartWorkers();

    Options options_;
    std::unique_ptr<LogFile> logFile_;  // outlives the engine, whose log writes to it
    std::future<std::unique_ptr<TrueTypeFont>> font_;
    std::future<std::unique_ptr<AudioBackend>> audio_;
    std::unique_ptr<Engine> engine_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;           // SDL_GLContext
    GlesRenderer* renderer_ = nullptr;  // owned by the engine's RenderService
    std::map<long long, int> fingers_;
    int nextFinger_ = 1;
    bool running_ = true;
    bool sdlStarted_ = false;
    bool vsync_ = false;
    // When Create began: the cold start is measured from here to the first frame shown.
    std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
};

}  // namespace platform

/*
 * Starts the game in a page and drives it frame by frame. Create opens the WebGL context and the
 * renderer, then installs the log, settings, sound and input; it returns null if the drawing half
 * fails. Run hands the browser a callback that leads to RunFrame, which refits the canvas and
 * steps the engine. The sound device waits for OnGesture, which opens it and takes its own
 * listeners off again.
 */
#include "platform/backends/web/WebApp.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/DeferredAudio.h"
#include "platform/backends/web/BrowserPage.h"
#include "platform/backends/web/LocalStorageStore.h"
#include "platform/backends/web/WebInput.h"
#include "platform/input/Input.h"
#include "platform/prefs/MemoryStore.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/render/TrueTypeFont.h"

namespace platform {
namespace {

// A plain function because OnRefused takes a bare function pointer; InstallServices also calls it
// directly when there is no localStorage.
void TellSettingsNotKept() {
    BrowserPage::ShowNotice(
        "Progress cannot be saved in this browser: play on, it lasts until you close the page.");
}

}  // namespace

WebApp::WebApp(const Options& options) : options_(options), engine_(std::make_unique<Engine>()) {}

std::unique_ptr<WebApp> WebApp::Create(const Options& options) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<WebApp> app(new WebApp(options));
    if (!app->Open()) return nullptr;
    app->InstallServices();
    return app;
}

WebApp::~WebApp() {
    // The order matters: the scene and the renderer go while the engine and the GL context still
    // exist, the input goes before the engine it refers to, and the context goes last.
    if (engine_) {
        engine_->scene().Clear();
        engine_->Get<RenderService>().SetBackend(nullptr);
    }
    input_.reset();
    engine_.reset();
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebApp::Open() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // the game covers the whole canvas
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    // Multisampling only where pixels are large: at two or more pixels to the point the
    // edges are already fine, and a phone's fill rate is better spent on frames.
    attributes.antialias = emscripten_get_device_pixel_ratio() < 2 ? EM_TRUE : EM_FALSE;
    attributes.majorVersion = 1;  // WebGL 1 is GLES2, what the renderer is written for
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    context_ = emscripten_webgl_create_context(options_.canvas.c_str(), &attributes);
    // Only a positive handle is a context; zero and negative values mean failure.
    if (context_ <= 0) {
        Log::Error("Web: no WebGL context");
        BrowserPage::ShowNotice("This browser cannot draw the game (WebGL is switched off).");
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    // Gives Screen its size before the renderer is made; the context is already current for the
    // shaders.
    FitCanvas();
    std::unique_ptr<RenderBackend> renderer =
        options_.renderer ? options_.renderer(TrueTypeFont::Load(options_.font)) : nullptr;
    if (!renderer) {
        BrowserPage::ShowNotice("This browser cannot draw the game (its shaders do not build).");
        return false;
    }
    engine_->Get<RenderService>().SetBackend(std::move(renderer));
    return true;
}

void WebApp::InstallServices() {
    Engine& engine = *engine_;
    engine.log().SetSink([](const LogLine& line) {
        // The level's number is passed on as it is, so it must match the 0, 1 and 2 that
        // WriteConsole expects.
        BrowserPage::WriteConsole(static_cast<int>(line.level), line.text);
    });
    if (LocalStorageStore::Available()) {
        auto store = std::make_unique<LocalStorageStore>();
        store->OnRefused(TellSettingsNotKept);
        engine.SetPrefs(std::move(store));
        BrowserPage::RequestPersistentStorage();
    } else {
        Log::Warning("Prefs: no localStorage on this page, settings last until it closes");
        engine.SetPrefs(std::make_unique<MemoryStore>());
        TellSettingsNotKept();
    }
    if (options_.audio) {
        auto audio = std::make_unique<DeferredAudio>(options_.audio);
        // Taken before the move gives the device to the service. Listening starts only after this
        // is set, so OnGesture can use audio_ without a null test.
        audio_ = audio.get();
        engine.Get<AudioService>().SetBackend(std::move(audio));
        ListenForFirstGesture(true);
    }
    BrowserPage::WatchAudio();
    engine.Get<Input>();
    input_ = std::make_unique<WebInput>(engine, options_.canvas);
}

void WebApp::ListenForFirstGesture(bool on) {
    const char* page = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    // To stop listening, null callbacks are registered on the same target, which removes the old
    // ones.
    void* self = on ? this : nullptr;
    auto touch = on ? [](int type, const EmscriptenTouchEvent* event,
                         void* app) { return OnGesture(type, event, app); }
                    : em_touch_callback_func{};
    auto mouse = on ? [](int type, const EmscriptenMouseEvent* event,
                         void* app) { return OnGesture(type, event, app); }
                    : em_mouse_callback_func{};
    auto key = on ? [](int type, const EmscriptenKeyboardEvent* event,
                       void* app) { return OnGesture(type, event, app); }
                  : em_key_callback_func{};
    // The true asks for the capture phase: the document hears the gesture before the canvas's own
    // handlers in WebInput.
    emscripten_set_touchend_callback(page, self, true, touch);
    emscripten_set_mousedown_callback(page, self, true, mouse);
    emscripten_set_keydown_callback(page, self, true, key);
}

int WebApp::OnGesture(int, const void*, void* self) {
    auto* app = static_cast<WebApp*>(self);
    // Runs inside the browser's event handler, not in a later frame, because the permission to
    // start sound comes with the gesture.
    app->audio_->Open();
    app->ListenForFirstGesture(false);
    return EM_FALSE;  // the gesture is the game's as well: nothing is taken from it
}

void WebApp::FitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(options_.canvas.c_str(), &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio();
    // Rounded, not cut: 411.4 CSS pixels at a ratio of 2.625 make 1079.9, so 1080 pixels.
    int width = static_cast<int>(std::lround(cssWidth * ratio));
    int height = static_cast<int>(std::lround(cssHeight * ratio));
    if (width <= 0 || height <= 0) return;  // a hidden page keeps its last size
    int currentWidth = 0, currentHeight = 0;
    emscripten_get_canvas_element_size(options_.canvas.c_str(), &currentWidth, &currentHeight);
    // Setting a canvas's size clears it even when the size is the same, so this is done only on a
    // change.
    if (currentWidth != width || currentHeight != height)
        emscripten_set_canvas_element_size(options_.canvas.c_str(), width, height);
    engine_->Get<Screen>().SetSize({static_cast<float>(width), static_cast<float>(height)});
}

void WebApp::RunFrame() {
    double now = emscripten_get_now() / 1000.0;
    // lastTime_ starts at -1, so the first frame, with none before it to measure from, counts as a
    // sixtieth of a second.
    double delta = lastTime_ < 0 ? 1.0 / 60.0 : now - lastTime_;
    lastTime_ = now;
    FitCanvas();
    // After five seconds asleep the game steps 0.1 s; a clock that went backwards gives 0.
    engine_->Step(std::clamp(delta, 0.0, kMaxFrame));
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        BrowserPage::ReportFirstFrame();
    }
}

// The main loop takes a C function and a pointer; Run passes this as the pointer.
void WebApp::Frame(void* app) {
    static_cast<WebApp*>(app)->RunFrame();
}

// The object must outlive main, since each later frame comes back to it through the pointer given
// here.
void WebApp::Run() {
    // 0 frames a second: the browser's own animation frames, paused while the page is hidden.
    emscripten_set_main_loop_arg(Frame, this, 0, true);
}

}  // namespace platform

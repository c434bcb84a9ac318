#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/backends/sdl/GlesRenderer.h"
#include "platform/files/AppFolders.h"
#include "platform/render/Camera.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "share/ImageCapturing.h"

using namespace platform;

namespace {

// A hidden window with a GLES2 context; the test is skipped on a machine that has none.
// With no display, SDL's offscreen driver gives one on Mesa's software renderer.
class GlesRendering : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        started_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window_ = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) GTEST_SKIP() << "no window: " << SDL_GetError();
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) GTEST_SKIP() << "no GLES2 context: " << SDL_GetError();
        renderer_ = GlesRenderer::Create(TrueTypeFont::Load(TrueTypeFont::DefaultPath()));
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        renderer_.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (started_) SDL_Quit();
    }

    HeadlessApp app;
    Camera& camera = Camera::CreateMain(app.scene());
    std::unique_ptr<GlesRenderer> renderer_;

  private:
    bool started_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

bool Near(const Color& a, const Color& b) {
    auto close = [](float x, float y) { return std::abs(x - y) < 0.05f; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

const Color kBackground = Color::FromBytes(40, 60, 200);
const Color kRed{1, 0, 0, 1};

}  // namespace

// A 1 x 1 unit red box centred one unit right of and above the screen centre, seen on a
// 180 x 320 target (25 px per unit): it fills x 102..127, rows 122..147 from the top.
TEST_F(GlesRendering, ARedBoxAppearsWhereTheCameraPutsItOverTheBackground) {
    camera.backgroundColor = kBackground;
    GameObject& canvas = app.scene().CreateObject("Board");
    canvas.AddComponent<Canvas>(Canvas::RenderMode::WorldSpace);
    GameObject& box = app.scene().CreateObject("Box", &canvas.transform());
    box.transform().SetPosition({1, 1, 0});
    box.AddComponent<RectTransform>(Vector2{1, 1});
    box.AddComponent<Image>().SetColor(kRed);

    std::optional<PixelImage> image = renderer_->Capture(app.engine(), camera, {180, 320}, {});
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 180);
    ASSERT_EQ(image->height, 320);
    EXPECT_TRUE(Near(image->At(115, 135), kRed));
    EXPECT_TRUE(Near(image->At(104, 124), kRed));
    EXPECT_TRUE(Near(image->At(125, 145), kRed));
    for (auto [x, y] : {std::pair{99, 135}, {130, 135}, {115, 119}, {115, 150}, {5, 5}, {90, 160}})
        EXPECT_TRUE(Near(image->At(x, y), kBackground)) << x << ", " << y;
    EXPECT_EQ(image->At(5, 5).a, 1.f);  // an opaque picture, ready to share
}

TEST_F(GlesRendering, ATextLeavesGlyphPixelsOnlyAroundItsPlace) {
    if (!renderer_->font()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    camera.backgroundColor = {0, 0, 0, 1};
    GameObject& canvas = app.scene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>(Canvas::RenderMode::ScreenSpaceOverlay);
    canvas.AddComponent<CanvasScaler>(0.f);
    GameObject& label = app.scene().CreateObject("Label", &canvas.transform());
    label.transform().SetLocalPosition({0, 320, 0});  // a quarter of the way down
    label.AddComponent<Text>("88", 80).SetColor(Color::White());

    SceneDrawer::Options withScreen;
    std::optional<PixelImage> image =
        renderer_->Capture(app.engine(), camera, {360, 640}, withScreen);
    ASSERT_TRUE(image);
    int inside = 0, outside = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            bool lit = image->At(x, y).g > 0.5f;
            bool nearLabel = std::abs(x - 180) < 60 && std::abs(y - 160) < 40;
            (nearLabel ? inside : outside) += lit ? 1 : 0;
        }
    EXPECT_GT(inside, 200);  // two 40 px digits are drawn...
    EXPECT_EQ(outside, 0);   // ...and nothing anywhere else

    // Leaving the screen canvases out (the shared board picture) leaves the label out.
    std::optional<PixelImage> board =
        renderer_->Capture(app.engine(), camera, {360, 640}, SceneDrawer::Options{false});
    ASSERT_TRUE(board);
    EXPECT_TRUE(Near(board->At(180, 160), {0, 0, 0, 1}));
}

TEST_F(GlesRendering, TheRenderServiceCapturesThroughTheInstalledBackendIntoAPng) {
    RenderService& service = app.engine().Get<RenderService>();
    EXPECT_FALSE(service.Capture(camera, {72, 128}));  // headless: nothing to draw with
    camera.backgroundColor = kBackground;
    service.SetBackend(std::move(renderer_));
    std::optional<PixelImage> image = service.Capture(camera, {72, 128});
    ASSERT_TRUE(image);
    EXPECT_TRUE(Near(image->At(36, 64), kBackground));
    auto path = std::filesystem::temp_directory_path() / "velmora-render-test.png";
    EXPECT_TRUE(PngEncoder::Write(*image, path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    std::filesystem::remove(path);
    service.SetBackend(nullptr);  // GL objects go before the context
}

namespace {

// Hands captures to the real renderer and keeps the last picture it drew.
class KeepingRenderer : public RenderBackend {
  public:
    explicit KeepingRenderer(GlesRenderer& inner) : inner_(inner) {}
    bool DrawFrame(Engine&) override { return false; }
    std::optional<PixelImage> Capture(Engine& engine, const Camera& camera, Vector2 size,
                                      SceneDrawer::Options options) override {
        last = inner_.Capture(engine, camera, size, options);
        return last;
    }
    std::optional<PixelImage> last;

  private:
    GlesRenderer& inner_;
};

GameObject& BoxOnLayer(Scene& scene, Vector3 at, Color color, int layer) {
    GameObject& canvas = scene.CreateObject("Board");
    canvas.AddComponent<Canvas>(Canvas::RenderMode::WorldSpace);
    canvas.SetLayer(layer);
    GameObject& box = scene.CreateObject("Box", &canvas.transform());
    box.SetLayer(layer);
    box.transform().SetPosition(at);
    box.AddComponent<RectTransform>(Vector2{1, 1});
    box.AddComponent<Image>().SetColor(color);
    return box;
}

}  // namespace

// The shared picture: the capture camera draws only the layer of the level's screenshot
// copy, into a target of the screen's size, and the file holds exactly what it drew.
TEST_F(GlesRendering, TheShareCaptureDrawsOnlyTheCopysLayerIntoTheTargetAndTheFile) {
    constexpr int kCopyLayer = 12;
    const Color kGreen{0, 1, 0, 1};
    app.engine().Get<Screen>().SetSize({90, 160});
    auto cache = std::filesystem::temp_directory_path() /
                 ("velmora-render-share-" + std::to_string(::getpid()));
    app.engine().Get<AppFolders>().SetTemporaryCachePath(cache.string());
    GameObject& eye = app.scene().CreateObject("CaptureCamera");
    eye.transform().SetPosition({100, 0, -10});
    Camera& captureCamera = eye.AddComponent<Camera>();
    captureCamera.backgroundColor = kBackground;
    captureCamera.cullingMask = 1 << kCopyLayer;
    // The copy's red box one unit right of and above the camera; a green box of the live
    // board, on its own layer, in the very same place.
    BoxOnLayer(app.scene(), {101, 1, 0}, kRed, kCopyLayer);
    BoxOnLayer(app.scene(), {101, 1, 0}, kGreen, 0);
    auto keeper = std::make_unique<KeepingRenderer>(*renderer_);
    KeepingRenderer& kept = *keeper;
    app.engine().Get<RenderService>().SetBackend(std::move(keeper));
    auto& capturing = app.scene().CreateObject("ImageCapturing").AddComponent<ImageCapturing>();
    capturing.captureCamera = &captureCamera;

    capturing.TakeLevelScreenshot({0, 0, 90, 160});
    app.RunFrame();
    ASSERT_TRUE(kept.last);
    const PixelImage& drawn = *kept.last;
    ASSERT_EQ(drawn.width, 90);
    ASSERT_EQ(drawn.height, 160);
    // 12.5 pixels a unit: the box's centre lies at column 57, row 67 from the top.
    EXPECT_TRUE(Near(drawn.At(57, 67), kRed));
    EXPECT_TRUE(Near(drawn.At(10, 150), kBackground));
    int green = 0;
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x) green += drawn.At(x, y).g > 0.5f;
    EXPECT_EQ(green, 0);

    PixelImage opaque = drawn;
    for (size_t i = 3; i < opaque.rgba.size(); i += 4) opaque.rgba[i] = 255;
    std::ifstream in(cache / ImageCapturing::kFileName, std::ios::binary);
    std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(file, PngEncoder::Encode(opaque, PngEncoder::Channels::Rgb));
    std::filesystem::remove_all(cache);
    app.engine().Get<RenderService>().SetBackend(nullptr);
}

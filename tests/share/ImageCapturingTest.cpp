/*
 * Takes level screenshots from the request to the share sheet, with a renderer that counts its
 * calls and a sheet that records what it is given. TakeLevelScreenshot only asks for a picture;
 * the drawing, cutting, writing and sharing happen during the next RunFrame, so each test runs a
 * frame before it looks at results. The shared picture is checked byte by byte against one built
 * by Expected and put through the same PNG encoder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "share/ImageCapturing.h"
#include "share/ShareRig.h"

namespace fs = std::filesystem;
using platform::PixelImage;

namespace {

// The rectangle (x, y from the lower left, w, h) of capture `number` of a target `height`
// high, as the shared picture should hold it: opaque.
PixelImage Expected(int x, int y, int w, int h, int height, uint8_t number) {
    PixelImage image{w, h, {}};
    // Rows are stored from the top down while y counts from the bottom. With height 120, y 20 and
    // h 70, the first row is 120 - 20 - 70 = 30.
    int top = height - y - h;
    // Red holds the column, green the row from the top and blue the capture's number, so a
    // shifted, flipped or outdated picture differs in its bytes. Columns and rows must stay under
    // 256 to fit.
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column)
            image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(x + column),
                                                 static_cast<uint8_t>(top + row), number, 255});
    return image;
}

// A file that can't be opened gives an empty list, so a missing picture shows up as a failed
// comparison.
std::vector<uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The order of the members matters: the rig is built on the app's engine, and the cache path,
// renderer and sheet are then taken from the rig.
struct CaptureFixture : ::testing::Test {
    platform::HeadlessApp app;
    sharetest::ShareRig rig{app.engine()};
    fs::path cache = rig.cache;
    sharetest::CountingRenderer* renderer = rig.renderer;
    platform::RecordingShareSheet* sheet = rig.sheet;
    platform::Camera* camera = nullptr;
    ImageCapturing* capturing = nullptr;

    // The screen gets its size before ImageCapturing is added, because the target takes the
    // screen's size at start-up. The camera's own 560 x 300 differs on purpose, so that a test can
    // tell which size was used.
    void SetUp() override {
        // A target of 200 x 120 pixels: small, and not the camera's own size.
        app.engine().Get<platform::Screen>().SetSize({200, 120});
        platform::GameObject& eye = app.scene().CreateObject("CaptureCamera");
        camera = &eye.AddComponent<platform::Camera>();
        camera->SetTargetSize(platform::Vector2{560, 300});
        capturing = &app.scene().CreateObject("ImageCapturing").AddComponent<ImageCapturing>();
        capturing->captureCamera = camera;
    }

    // Listing a folder that doesn't exist would throw, so a missing cache counts as empty.
    std::vector<fs::path> CacheFiles() const {
        std::vector<fs::path> files;
        if (fs::exists(cache))
            for (const auto& entry : fs::directory_iterator(cache)) files.push_back(entry.path());
        return files;
    }
};

TEST_F(CaptureFixture, TheTargetIsTheScreenAtStartUpAndKeepsItsSize) {
    EXPECT_EQ(capturing->renderTexture, (platform::Vector2{200, 120}));
    // The screen changes after start-up, yet the capture below must still be drawn at 200 x 120.
    app.engine().Get<platform::Screen>().SetSize({300, 100});
    capturing->TakeLevelScreenshot({0, 0, 300, 100});
    app.RunFrame();
    ASSERT_EQ(renderer->calls.size(), 1u);
    EXPECT_EQ(renderer->calls[0].size, (platform::Vector2{200, 120}));
}

TEST_F(CaptureFixture, SharingTwiceLeavesOneFileTheLatestPicture) {
    capturing->TakeLevelScreenshot({0, 0, 200, 120});
    app.RunFrame();
    capturing->TakeLevelScreenshot({0, 0, 200, 120});
    app.RunFrame();

    fs::path file = cache / "shared img.png";
    EXPECT_EQ(CacheFiles(), std::vector<fs::path>{file});
    // The last argument is the capture's number: 2 proves that the second picture replaced the
    // first.
    EXPECT_EQ(Bytes(file), platform::PngEncoder::Encode(Expected(0, 0, 200, 120, 120, 2),
                                                        platform::PngEncoder::Channels::Rgb));
    ASSERT_EQ(sheet->requests().size(), 2u);
    for (const platform::ShareRequest& request : sheet->requests()) {
        EXPECT_EQ(request.file, file);
        EXPECT_EQ(request.subject, "Get for free now!");
        EXPECT_EQ(request.text, "Orvendel would be proud of you!");
        EXPECT_EQ(request.title, "Velmora");
    }
    EXPECT_TRUE(app.log().Contains("Share " + file.string() +
                                   " | Get for free now! | Orvendel would be proud of you! | "
                                   "Velmora"));
}

// The limit is tested on each side alone and then at exactly 64 x 64, which is shared. 63.9 is
// still too small, so the width is not rounded up.
TEST_F(CaptureFixture, ARectangleUnderSixtyFourPixelsOnEitherSideSharesNothing) {
    struct Case {
        ImageCapturing::Rect rect;
        bool shared;
    };
    const Case cases[] = {{{0, 0, 63, 500}, false},
                          {{0, 0, 500, 63}, false},
                          {{0, 0, 63.9f, 64}, false},
                          {{0, 0, 64, 64}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.width << " x " << c.rect.height);
        // The file of an earlier case would hide a failure, so the folder is emptied. The renderer
        // and the sheet keep counting from case to case, so their totals are noted first and the
        // difference is checked.
        fs::remove_all(cache);
        size_t calls = renderer->calls.size(), shares = sheet->requests().size();
        capturing->TakeLevelScreenshot(c.rect);
        app.RunFrame();
        EXPECT_EQ(fs::exists(cache / "shared img.png"), c.shared);
        // A rectangle that is too small is turned down before anything is drawn, not after.
        EXPECT_EQ(renderer->calls.size() - calls, c.shared ? 1u : 0u);
        EXPECT_EQ(sheet->requests().size() - shares, c.shared ? 1u : 0u);
    }
}

TEST_F(CaptureFixture, TheRectangleIsCutFromTheTargetCountedFromItsLowerLeftCorner) {
    // Each of the four numbers is floored by itself, giving 10, 20, 64 and 70. Flooring the right
    // edge instead, 10.7 + 64.9 = 75.6, would give a width of 75 - 10 = 65.
    capturing->TakeLevelScreenshot({10.7f, 20.2f, 64.9f, 70.5f});  // whole pixels: floored
    app.RunFrame();
    EXPECT_EQ(Bytes(cache / "shared img.png"),
              platform::PngEncoder::Encode(Expected(10, 20, 64, 70, 120, 1),
                                           platform::PngEncoder::Channels::Rgb));
}

TEST_F(CaptureFixture, TheCaptureCameraDrawsTheBoardIntoTheTargetAtTheEndOfTheFrameOnly) {
    capturing->TakeLevelScreenshot({0, 0, 200, 120});
    EXPECT_TRUE(renderer->calls.empty());  // not before everything has been drawn
    app.RunFrame();
    ASSERT_EQ(renderer->calls.size(), 1u);
    EXPECT_EQ(renderer->calls[0].camera, camera);
    // While it draws, the camera has the target's size in place of its own 560 x 300, which must
    // be back afterwards.
    EXPECT_EQ(renderer->calls[0].cameraTarget, (platform::Vector2{200, 120}));
    EXPECT_FALSE(renderer->calls[0].screenCanvases);
    // and the camera goes back to drawing where it drew before
    EXPECT_EQ(camera->targetSize(), (platform::Vector2{560, 300}));
}

// The copy of the level stands at (100, 3, 0) and the live one at the origin, so the play camera's
// (0.5, 1, -10) is moved by that much to (100.5, 4, -10). The size comes from the play camera too,
// which still has the default, not from the capture camera's 2.2.
TEST_F(CaptureFixture, ThePictureFramesTheCopyAsThePlayerSawTheLiveLevel) {
    platform::GameObject& play = app.scene().CreateObject("PlayCamera");
    play.transform().SetPosition({0.5f, 1, -10});
    capturing->playCamera = &play.AddComponent<platform::Camera>();
    capturing->levelParent = &app.scene().CreateObject("Levels").transform();
    capturing->captureParent = &app.scene().CreateObject("LevelPlay").transform();
    capturing->captureParent->SetPosition({100, 3, 0});
    camera->transform().SetPosition({100, 0, -10});
    camera->SetOrthographicSize(2.2f);

    capturing->TakeLevelScreenshot({0, 0, 200, 120});
    app.RunFrame();
    ASSERT_EQ(renderer->calls.size(), 1u);
    EXPECT_EQ(renderer->calls[0].cameraAt, (platform::Vector3{100.5f, 4, -10}));
    EXPECT_FLOAT_EQ(renderer->calls[0].cameraSize, platform::Camera::kDefaultOrthographicSize);
    // and the popups' window sees what it saw before
    EXPECT_EQ(camera->transform().position(), (platform::Vector3{100, 0, -10}));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 2.2f);
}

// Two failures in turn, first in drawing and then in writing. The fixture's renderer pointer
// belongs to the backend replaced here, so the checks use the files, the sheet and the log
// instead.
TEST_F(CaptureFixture, NothingDrawnOrNothingWrittenMeansNothingShared) {
    app.engine().Get<platform::RenderService>().SetBackend(nullptr);  // cannot draw here
    capturing->TakeLevelScreenshot({0, 0, 200, 120});
    app.RunFrame();
    EXPECT_TRUE(CacheFiles().empty());
    EXPECT_TRUE(sheet->requests().empty());
    EXPECT_TRUE(app.log().Contains("Share: the capture camera drew nothing; nothing shared"));

    auto owned = std::make_unique<sharetest::CountingRenderer>();
    app.engine().Get<platform::RenderService>().SetBackend(std::move(owned));
    // On Linux no folder can be created under /proc, so the picture is drawn but can't be written.
    app.engine().Get<platform::AppFolders>().SetTemporaryCachePath("/proc/no-such-folder");
    capturing->TakeLevelScreenshot({0, 0, 200, 120});
    app.RunFrame();
    EXPECT_TRUE(sheet->requests().empty());
    EXPECT_TRUE(app.log().Contains("PNG: cannot write"));
}

}  // namespace

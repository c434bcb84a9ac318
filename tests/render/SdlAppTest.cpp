#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/backends/sdl/SdlApp.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60;

// The desktop app in a 360 x 640 window on the offscreen driver, with its own settings file
// and a data folder of its own (never the player's); skipped where no GL context can be made.
class DesktopApp : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora-data-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        data_ = pattern;
        setenv("XDG_DATA_HOME", data_.c_str(), 1);
        SdlApp::Options options;
        options.width = 360;
        options.height = 640;
        options.prefs = prefs_;
        app_ = SdlApp::Create(options);
        if (!app_) GTEST_SKIP() << "no window with a GLES2 context here";
    }
    void TearDown() override {
        app_.reset();
        std::filesystem::remove(prefs_);
        std::error_code ignored;
        if (!data_.empty()) std::filesystem::remove_all(data_, ignored);
    }

    Input& input() { return app_->engine().Get<Input>(); }
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    std::filesystem::path prefs_ = std::filesystem::temp_directory_path() / "velmora-app-test.db";
    std::filesystem::path data_;
    std::unique_ptr<SdlApp> app_;
};

}  // namespace

// What the game logs (a settings file it cannot use, a failed save) reaches a file the player
// can find, stamped and with its level, as well as the terminal.
TEST_F(DesktopApp, TheLogReachesAFileInTheDataFolder) {
    Log::Error("prefs: cannot write prefs.db (the file is read-only)");
    const std::filesystem::path file = data_ / "velmora" / "velmora.log";
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[error] prefs: cannot write prefs.db (the file is read-only)\n"),
              std::string::npos)
        << file << ":\n"
        << text;
}

TEST_F(DesktopApp, TheScreenIsTheWindowsDrawableSize) {
    EXPECT_EQ(app_->engine().Get<Screen>().size(), (Vector2{360, 640}));
}

// SDL counts from the top left; the game from the bottom left, y up.
TEST_F(DesktopApp, TheMouseIsThePointerInScreenPixelsFromTheBottomLeft) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 90, 160));
    ASSERT_TRUE(app_->RunFrame(kFrame));
    EXPECT_TRUE(input().GetMouseButtonDown());
    EXPECT_EQ(input().mousePosition(), (Vector3{90, 480, 0}));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.state = SDL_BUTTON_LMASK;
    move.motion.x = 100;
    move.motion.y = 600;
    Push(move);
    ASSERT_TRUE(app_->RunFrame(kFrame));
    EXPECT_TRUE(input().GetMouseButton());
    EXPECT_EQ(input().mousePosition(), (Vector3{100, 40, 0}));

    Push(Mouse(SDL_MOUSEBUTTONUP, 100, 600));
    ASSERT_TRUE(app_->RunFrame(kFrame));
    EXPECT_TRUE(input().GetMouseButtonUp());
    EXPECT_FALSE(input().GetMouseButton());
}

TEST_F(DesktopApp, TouchesArriveOnceAndSdlsMouseCopiesOfThemAreIgnored) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.75f;
    finger.tfinger.y = 0.25f;
    Push(finger);
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 270, 160, SDL_TOUCH_MOUSEID));
    ASSERT_TRUE(app_->RunFrame(kFrame));
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).position, (Vector2{270, 480}));
    EXPECT_TRUE(input().GetMouseButtonDown());

    finger.type = SDL_FINGERUP;
    Push(finger);
    Push(Mouse(SDL_MOUSEBUTTONUP, 270, 160, SDL_TOUCH_MOUSEID));
    ASSERT_TRUE(app_->RunFrame(kFrame));
    EXPECT_TRUE(input().GetMouseButtonUp());
    ASSERT_TRUE(app_->RunFrame(kFrame));
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_FALSE(input().GetMouseButtonDown());
}

TEST_F(DesktopApp, ClosingTheWindowEndsTheLoopAndAStallIsClampedToOneLongFrame) {
    double before = app_->engine().time().time();
    ASSERT_TRUE(app_->RunFrame(5.0));  // a dragged window: five seconds without a frame
    EXPECT_NEAR(app_->engine().time().time() - before, SdlApp::kMaxFrame, 1e-9);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(app_->RunFrame(kFrame));
}

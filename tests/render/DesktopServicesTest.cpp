/*
 * Checks which web addresses the game hands to the desktop's browser. A shell script named
 * xdg-open goes first on PATH and appends its argument to a text file. The fixture installs the
 * desktop services and builds the scene with that PATH in place. Each test then triggers a page
 * through the button or the Bridge, and polls the file until the detached script has written to
 * it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameScene.h"
#include "app/sdl/DesktopServices.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/ui/Button.h"
#include "services/Bridge.h"
#include "share/RateController.h"
#include "ui/RatePopup.h"

namespace fs = std::filesystem;

namespace {

// The desktop game's services with a stand-in xdg-open first on PATH that writes down each
// address it is given.
class DesktopPages : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder_);
        std::ofstream(folder_ / "xdg-open")
            << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened_.string() << "'\n";
        // A file made by ofstream has no execute bit, so without this the PATH search would pass
        // over the script.
        fs::permissions(folder_ / "xdg-open", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        // Copied before setenv, which may invalidate the pointer getenv returned; an unset PATH
        // becomes an empty string.
        oldPath_ = path ? path : "";
        ::setenv("PATH", (folder_.string() + ":" + oldPath_).c_str(), 1);
        DesktopServices::Install(app.engine());
        game = GameScene::Build(app.scene());
        app.RunFrame();
    }
    void TearDown() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(folder_);
    }

    // The addresses the stand-in was given, once `count` have come (it runs detached).
    std::vector<std::string> Opened(size_t count) {
        std::vector<std::string> lines;
        for (int i = 0; i < 500; ++i) {
            // Each try rereads the file from its start, so lines kept from the last try would
            // count twice. After 500 tries of 10 ms, about five seconds, whatever has come is
            // returned and the caller's comparison fails.
            lines.clear();
            std::ifstream in(opened_);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
            if (lines.size() >= count) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return lines;
    }

    platform::HeadlessApp app;
    GameScene::Parts game;

  private:
    fs::path folder_ = fs::temp_directory_path() / ("velmora-xdg-" + std::to_string(::getpid()));
    fs::path opened_ = folder_ / "opened.txt";
    std::string oldPath_;
};

TEST_F(DesktopPages, RateOpensTheStorePageInTheDesktopsBrowser) {
    game.share.ratePopup->OnOpen();
    ASSERT_TRUE(game.share.rateButton->Click());
    app.RunFrames(10);  // the button's pulse, then its action
    EXPECT_EQ(Opened(1), std::vector<std::string>{Bridge::instance()->storePageUrl});
    EXPECT_TRUE(RateController::HasRate());
}

TEST_F(DesktopPages, AnAddressThatIsNoWebPageNeverReachesXdgOpen) {
    Bridge& bridge = *Bridge::instance();
    bridge.twitterPageUrl = "file:///etc/passwd";
    bridge.Twitter();
    bridge.Youtube();  // a web page, so that there is something to wait for
    // The whole list is compared, so a file address logged beside the web page would fail the test
    // too.
    EXPECT_EQ(Opened(1), std::vector<std::string>{bridge.youtubeChannelUrl});
    EXPECT_TRUE(app.log().Contains("Refused to open URL file:///etc/passwd"));
}

}  // namespace

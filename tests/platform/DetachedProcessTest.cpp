/*
 * Starts real programs through the POSIX process, opener and share sheet code and checks which
 * arguments reach them. The fixture writes a small shell script that stands in for the opener and
 * records its arguments in a file. Since the script runs detached, tests read that file through a
 * helper that waits for it to appear, and check failures by return value or log text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/backends/posix/DesktopShareSheet.h"
#include "platform/backends/posix/DetachedProcess.h"
#include "platform/backends/posix/XdgOpen.h"

namespace fs = std::filesystem;
using platform::DetachedProcess;

namespace {

// A stand-in for xdg-open that writes each argument it got on a line of its own.
struct FakeOpener : ::testing::Test {
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("velmora-open-" + std::to_string(::getpid()));
    fs::path program = folder / "fake-open";
    fs::path output = folder / "arguments.txt";

    void SetUp() override {
        fs::create_directories(folder);
        // The script fills a .part file and then renames it, so the output appears complete or not
        // at all and a waiting test cannot read half of it. The temporary stream closes at the end
        // of the statement, before the script is made executable.
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                               << output.string() << ".part'\nmv '" << output.string() << ".part' '"
                               << output.string() << "'\n";
        fs::permissions(program, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The arguments the program wrote, once it has run (it runs detached, so we wait).
    std::vector<std::string> Arguments() {
        // Waits up to 500 * 10 ms = 5 seconds; after that the list is empty and the comparison
        // fails instead of hanging. An output file left by an earlier start would end the wait at
        // once, so use this for one start per test.
        for (int i = 0; i < 500 && !fs::exists(output); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(output);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// A shell would split this URL at the semicolon, run touch and expand the substitutions. It must
// arrive as one unchanged argument, and the marker file is looked for after the script has
// finished.
TEST_F(FakeOpener, ArgumentsArriveWhole_NoShellReadsThem) {
    std::string url = "https://example.org/?a=1;touch " + (folder / "pwned").string() +
                      "&b=$(id)`id` 'q' \"dq\" | cat";
    EXPECT_EQ(DetachedProcess::Start({program.string(), url, "second arg"}), "");
    EXPECT_EQ(Arguments(), (std::vector<std::string>{url, "second arg"}));
    EXPECT_FALSE(fs::exists(folder / "pwned"));
}

// An empty result means the program started; anything else is the reason it did not. The file
// lacking execute permission only has to give some message, as its wording is not checked.
TEST_F(FakeOpener, AProgramThatIsMissingOrNotRunnableIsReported) {
    EXPECT_EQ(DetachedProcess::Start({"velmora-no-such-program"}),
              "velmora-no-such-program: not found on PATH");
    fs::path plain = folder / "not-runnable";
    std::ofstream(plain) << "text";
    EXPECT_NE(DetachedProcess::Start({plain.string()}), "");
    EXPECT_EQ(DetachedProcess::Start({}), "no program to start");
}

TEST_F(FakeOpener, XdgOpenHandsOverOneTargetAndRefusesOptionLikeOnes) {
    platform::HeadlessApp app;
    // A target with a leading dash would be read by the opener as an option, so it is refused
    // before anything starts.
    EXPECT_FALSE(platform::XdgOpen::Open("--version", program.string()));
    EXPECT_TRUE(platform::XdgOpen::Open("https://example.org/page", program.string()));
    EXPECT_EQ(Arguments(), std::vector<std::string>{"https://example.org/page"});
    EXPECT_FALSE(platform::XdgOpen::Open("https://example.org/", "velmora-no-such-program"));
    EXPECT_TRUE(app.log().Contains("Cannot open https://example.org/ (velmora-no-such-program"));
}

// The image is never created: its path is only logged, and the opener receives the folder that
// would contain it. The space in the name shows the path is logged unaltered.
TEST_F(FakeOpener, DesktopShareSheetShowsThePathAndTextsAndOpensTheFolder) {
    platform::HeadlessApp app;
    platform::DesktopShareSheet sheet(program.string());
    sheet.Share({folder / "shared img.png", "Subject", "Text", "Title"});
    EXPECT_EQ(Arguments(), std::vector<std::string>{folder.string()});
    EXPECT_TRUE(app.log().Contains("Share " + (folder / "shared img.png").string() +
                                   " | Subject | Text | Title"));
}

}  // namespace

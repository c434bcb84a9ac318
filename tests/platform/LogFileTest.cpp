// The desktop's log file: stamped lines, a size it never passes, two earlier files kept, and
// writers on several threads at once.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/LogFile.h"

namespace fs = std::filesystem;
using platform::LogFile;
using platform::LogLevel;

namespace {

// Checks LogFile against real files on disk. The LogFolder fixture makes a fresh temporary folder
// for each test and removes it afterwards. The tests open a log in it, write lines, and read the
// bytes back with Read while the log is still open, so they also rely on a line being in the file
// by the time Write returns. Open gives a false result and fills the problem string when it can't
// start.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct LogFolder : ::testing::Test {
    fs::path dir;
    fs::path file;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmora-log-XXXXXX").string();
        // mkdtemp makes the folder and overwrites the X's inside pattern with the name it chose,
        // so pattern must be a writable buffer and is the real path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "velmora.log";
    }
    void TearDown() override {
        // The error_code overload keeps a failed clean-up from throwing out of the tear-down.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

}  // namespace

TEST_F(LogFolder, EachLineIsStampedWithItsLevel) {
    std::string problem;
    auto log = LogFile::Open(file, problem);
    ASSERT_TRUE(log) << problem;
    log->Write({LogLevel::Error, "prefs: kept it as prefs.db.corrupt-1"});
    log->Write({LogLevel::Info, "Load 03"});
    const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \[(info|warning|error)\] .+)");
    const std::string text = Read(file);
    std::vector<std::string> lines;
    // Cuts the text at each newline: "ab\ncd\n" gives "ab" from 0 to 2, then "cd" from 3 to 5.
    // Text after the last newline isn't collected, so a line without its ending would show up as a
    // missing one.
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    ASSERT_EQ(lines.size(), 2u) << text;
    for (const std::string& l : lines) EXPECT_TRUE(std::regex_match(l, line)) << l;
    EXPECT_NE(lines[0].find("[error] prefs: kept it as prefs.db.corrupt-1"), std::string::npos);
    EXPECT_NE(lines[1].find("[info] Load 03"), std::string::npos);
}

TEST_F(LogFolder, NeverPassesItsLimitAndKeepsTwoEarlierFiles) {
    constexpr std::uintmax_t kLimit = 1000;
    std::string problem;
    auto log = LogFile::Open(file, problem, kLimit);
    ASSERT_TRUE(log) << problem;
    // With a 19-character stamp and "[info]", the lines take 34 to 36 bytes, about 7,090 in total.
    // That is seven times the limit, enough to push files past the second earlier one.
    for (int i = 0; i < 200; ++i) log->Write({LogLevel::Info, "line " + std::to_string(i)});
    for (const fs::path& f :
         {file, fs::path(file.string() + ".1"), fs::path(file.string() + ".2")}) {
        ASSERT_TRUE(fs::exists(f)) << f;
        EXPECT_LE(fs::file_size(f), kLimit) << f;
    }
    EXPECT_FALSE(fs::exists(file.string() + ".3"));
    // The newest line is in the current file, the one before the cut in the first earlier one.
    const std::string current = Read(file);
    EXPECT_NE(current.find("line 199\n"), std::string::npos);
    const std::string first =
        current.substr(current.find("] ") + 2, current.find('\n') - current.find("] ") - 2);
    // The text is "line N", so skipping five characters leaves the number.
    const int firstNumber = std::stoi(first.substr(5));
    // The newline in the search keeps a number such as 19 from matching inside 190. Finding the
    // direct predecessor here shows that no line is lost at the cut.
    EXPECT_NE(Read(file.string() + ".1").find("line " + std::to_string(firstNumber - 1) + "\n"),
              std::string::npos);
}

TEST_F(LogFolder, AFullFileFromTheLastSessionMakesWayAtOpen) {
    { std::ofstream(file) << std::string(2000, 'x') << '\n'; }
    std::string problem;
    auto log = LogFile::Open(file, problem, 1000);
    ASSERT_TRUE(log) << problem;
    log->Write({LogLevel::Warning, "fresh"});
    // 2000 letters and a newline: the old file is moved whole, not trimmed to the limit of 1000.
    EXPECT_EQ(fs::file_size(file.string() + ".1"), 2001u);
    EXPECT_NE(Read(file).find("[warning] fresh\n"), std::string::npos);
}

TEST_F(LogFolder, AFolderThatIsNotThereIsSaidAndNotMade) {
    std::string problem;
    EXPECT_FALSE(LogFile::Open(dir / "missing" / "velmora.log", problem));
    EXPECT_NE(problem.find("missing"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// Threaded: service callbacks log from their own threads. Every line arrives whole.
TEST_F(LogFolder, ThreadedWritersNeverInterleaveWithinALine) {
    std::string problem;
    // 800 lines of 68 bytes are 54,400 bytes, far below this limit of 1,048,576, so they stay in
    // one file and can be counted there.
    auto log = LogFile::Open(file, problem, 1 << 20);
    ASSERT_TRUE(log) << problem;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i)
                log->Write({LogLevel::Info, std::string(40, static_cast<char>('a' + t))});
        });
    for (auto& w : writers) w.join();
    const std::string text = Read(file);
    // Each alternative wants forty of the same letter, so a line mixing two writers' letters fails
    // to match.
    const std::regex line(R"(.{19} \[info\] (a{40}|b{40}|c{40}|d{40}))");
    int count = 0;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos;
         at = end + 1, ++count)
        EXPECT_TRUE(std::regex_match(text.substr(at, end - at), line)) << text.substr(at, end - at);
    EXPECT_EQ(count, 800);
}

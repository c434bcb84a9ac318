// A settings file the game may read but not write, or one that stops taking writes: it plays
// on with what the file holds, keeps the session's writes in memory, says once that progress
// will not be saved, and leaves the file as it was. Each case runs in a child process as an
// ordinary player would: under root (CI) the child gives up root first, since root may write
// any file whatever its permissions.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/prefs/SqliteStore.h"

namespace fs = std::filesystem;
using platform::LogLevel;
using platform::SqliteStore;

namespace {

constexpr uid_t kNobody = 65534;

// Runs `body` in a child process that is not root, and returns what it wrote.
std::string RunAsPlayer(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(fds[0]);
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
        const std::string out = body();
        const ssize_t written = write(fds[1], out.data(), out.size());
        _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 4);
    }
    close(fds[1]);
    std::string out;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed, status " + std::to_string(status);
    return out;
}

// The store's log: how many errors, whether the player is told, and the lines themselves (on a
// line of their own each, for a failure to show).
std::string Told(platform::HeadlessApp& app) {
    int errors = 0;
    bool told = false;
    for (const auto& line : app.log().Lines()) {
        errors += line.level == LogLevel::Error;
        told = told || line.text.find("progress will not be saved") != std::string::npos;
    }
    std::string out = "; errors " + std::to_string(errors) + "; told " + std::to_string(told);
    for (const auto& line : app.log().Lines()) out += "\n" + line.text;
    return out;
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// What a game sees of a store it cannot write.
std::string PlayOn(const fs::path& file) {
    platform::HeadlessApp app;
    SqliteStore store(file);
    std::string out = "level " + std::to_string(store.GetInt("BiggestPlayLevelKey", 1));
    out += "; iq " + std::to_string(static_cast<int>(store.GetFloat("IQKey", 0)));
    out += "; saves " + std::to_string(store.saves());
    out += "; write " + std::to_string(store.SetInt("BiggestPlayLevelKey", 8));
    out += "; then " + std::to_string(store.GetInt("BiggestPlayLevelKey", 1));
    return out + Told(app);
}

struct ReadOnlyCase {
    const char* name;
    bool folderReadOnly;
    bool killedWhileSaving;  // a log of committed saves is left beside the file
};

struct StoreFolder {
    fs::path dir;
    fs::path file;
    StoreFolder() {
        std::string pattern = (fs::temp_directory_path() / "velmora-unwritable-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        file = dir / "prefs.db";
    }
    ~StoreFolder() {
        chmod(dir.c_str(), 0700);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

class ReadOnlyStore : public ::testing::TestWithParam<ReadOnlyCase> {
  protected:
    void SetUp() override { ASSERT_FALSE(folder.dir.empty()); }

    // Level 7 and IQ 97 saved, as a game that closed normally or was killed leaves them.
    void SaveProgress(bool killed) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = false;
            {
                SqliteStore store(file);
                ok = store.SetFloat("IQKey", 97) && store.SetInt("BiggestPlayLevelKey", 7);
                if (killed) raise(SIGKILL);
            }  // closed as a game that ends normally closes it
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_EQ(killed, WIFSIGNALED(status));
        ASSERT_EQ(killed, fs::exists(fs::path(file.string() + "-wal")));
    }

    StoreFolder folder;
    const fs::path& dir = folder.dir;
    const fs::path& file = folder.file;
};

TEST_P(ReadOnlyStore, PlaysOnWithTheFileAndSaysProgressIsNotSaved) {
    const ReadOnlyCase& c = GetParam();
    SaveProgress(c.killedWhileSaving);
    for (const char* sidecar : {"-wal", "-shm"}) {
        const fs::path side = file.string() + sidecar;
        if (fs::exists(side)) chmod(side.c_str(), 0444);
    }
    if (!c.folderReadOnly) {
        ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    }
    ASSERT_EQ(chmod(dir.c_str(), c.folderReadOnly ? 0555 : 0777), 0);

    const std::string seen = RunAsPlayer([&] { return PlayOn(file); });
    EXPECT_EQ(FirstLine(seen), "level 7; iq 97; saves 0; write 0; then 8; errors 1; told 1")
        << c.name << ": " << seen;

    // The file still holds what it held.
    chmod(dir.c_str(), 0700);
    chmod(file.c_str(), 0600);
    platform::HeadlessApp app;
    SqliteStore store(file);
    EXPECT_EQ(store.GetInt("BiggestPlayLevelKey", 1), 7) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Places, ReadOnlyStore,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFile", false, false},
                                           ReadOnlyCase{"ReadOnlyFolder", true, false},
                                           ReadOnlyCase{"ReadOnlyFolderAfterAKill", true, true}),
                         [](const ::testing::TestParamInfo<ReadOnlyCase>& p) {
                             return p.param.name;
                         });

// The disk fills up in the middle of a session: the save that does not fit fails, and the game
// plays on with everything it had, that save included.
TEST(FullDisk, AFailedSaveKeepsTheSessionGoingInMemory) {
    StoreFolder folder;
    ASSERT_FALSE(folder.dir.empty());
    chmod(folder.dir.c_str(), 0777);
    const std::string seen = RunAsPlayer([&] {
        platform::HeadlessApp app;
        SqliteStore store(folder.file);
        bool ok = store.SetInt("BiggestPlayLevelKey", 5) && store.SetString("adsInfor0", "kept");
        std::string out = "before " + std::to_string(ok && store.saves());
        // No file of this process may grow any more: the next save's log frame cannot be
        // written.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        out += "; write " + std::to_string(store.SetString("adsInfor1", std::string(20000, 'x')));
        out += "; saves " + std::to_string(store.saves());
        out += "; level " + std::to_string(store.GetInt("BiggestPlayLevelKey", 1));
        out += "; entry " + store.GetString("adsInfor0", "lost");
        out += "; new " + std::to_string(store.GetString("adsInfor1", "").size());
        out += "; next " + std::to_string(store.SetInt("BiggestPlayLevelKey", 6));
        out += "/" + std::to_string(store.GetInt("BiggestPlayLevelKey", 1));
        return out + Told(app);
    });
    EXPECT_EQ(FirstLine(seen),
              "before 1; write 0; saves 0; level 5; entry kept; new 20000; next 0/6; errors 1; "
              "told 1")
        << seen;
}

}  // namespace

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/prefs/SqliteStore.h"

namespace fs = std::filesystem;
using platform::SqliteStore;

// A child process saves progress in a loop, each save committed before it reports it down a
// pipe; the parent kills it without warning at a random moment and then checks that the file
// opens cleanly and holds every save the child reported.

namespace {

constexpr int kSlots = 16;

std::string SlotKey(int slot) {
    return "slot" + std::to_string(slot);
}
std::string LabelKey(int slot) {
    return "label" + std::to_string(slot);
}
std::string Label(int value) {
    return "save #" + std::to_string(value) + std::string(static_cast<size_t>(value % 97), '.');
}

// Runs in the child: never returns.
[[noreturn]] void SaveForever(const fs::path& file, int writeEnd, int first) {
    SqliteStore store(file);
    for (int i = first;; ++i) {
        int slot = i % kSlots;
        bool ok = store.SetInt(SlotKey(slot), i) && store.SetString(LabelKey(slot), Label(i)) &&
                  store.SetFloat("progress", static_cast<float>(i) * 0.5f) &&
                  store.SetInt("counter", i);
        if (!ok) _exit(3);
        if (write(writeEnd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
}

// Reads reported saves until `wanted` have arrived or the pipe closes; returns the last one.
int ReadReports(int readEnd, int wanted, int last) {
    for (int got = 0; wanted < 0 || got < wanted; ++got) {
        int value = 0;
        ssize_t n = read(readEnd, &value, sizeof value);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n != static_cast<ssize_t>(sizeof value)) break;
        last = value;
    }
    return last;
}

struct CrashFixture : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmora-crash-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

}  // namespace

TEST_F(CrashFixture, KilledWhileSavingKeepsEveryReportedSave) {
    const fs::path file = dir / "prefs.db";
    std::mt19937 random(std::random_device{}());
    int lastReported = 0;

    for (int round = 0; round < 8; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(file, fds[1], lastReported + 1);
        }
        close(fds[1]);
        // Every other round strikes while the child may still be opening the file (a game
        // killed during start-up); the others let it get going first. Either way at a random
        // moment, mid-write more often than not.
        bool duringStartUp = round % 2 == 1;
        int before = duringStartUp ? 0 : std::uniform_int_distribution<int>(5, 200)(random);
        lastReported = ReadReports(fds[0], before, lastReported);
        usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;
        lastReported = ReadReports(fds[0], -1, lastReported);  // what it sent before dying
        close(fds[0]);

        platform::HeadlessApp app;  // a log of its own, to see that reopening is quiet
        SqliteStore store(file);
        ASSERT_TRUE(store.isOpen());
        EXPECT_TRUE(app.log().Lines().empty()) << ::testing::PrintToString(app.log().Texts());
        EXPECT_FALSE(fs::exists(dir / "prefs.db.corrupt-1"));

        // The counter is written last in each save: the reported one, or at most the next one
        // whose report the kill cut off.
        int counter = store.GetInt("counter", -1);
        EXPECT_TRUE(counter == lastReported || counter == lastReported + 1)
            << "counter " << counter << " after reported save " << lastReported;
        const int newest = counter;
        for (int slot = 0; slot < kSlots; ++slot) {
            int value = store.GetInt(SlotKey(slot), -1);
            // the newest reported save that used this slot
            int expected = lastReported - ((lastReported - slot) % kSlots + kSlots) % kSlots;
            if (expected <= 0) {
                // never reported: absent, or the one save the kill cut off before its report
                EXPECT_TRUE(value == -1 || value == expected + kSlots) << "slot " << slot;
                continue;
            }
            EXPECT_TRUE(value == expected || value == expected + kSlots)
                << "slot " << slot << " holds " << value << ", expected " << expected;
            EXPECT_LE(value, newest + 1);
            // Each label belongs with its slot's value, or lags it by exactly one save.
            std::string label = store.GetString(LabelKey(slot), "");
            EXPECT_TRUE(label == Label(value) || label == Label(value - kSlots))
                << "slot " << slot << " label '" << label << "' for value " << value;
        }
        float progress = store.GetFloat("progress", -1);
        EXPECT_TRUE(progress == counter * 0.5f || progress == (counter + 1) * 0.5f)
            << "progress " << progress << " counter " << counter;
        lastReported = counter;  // the next child carries on from what is on disk
        if (HasFailure()) break;
    }
}

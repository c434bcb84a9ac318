/*
 * Exercises SqliteStore on real files: typed values across a reopen, damaged and foreign files,
 * places that cannot be opened, the default path, and two stores on one file. A shared fixture
 * gives each file-based case its own folder and log, and cases judge the store by its return
 * values, the number of error lines and the files left beside it. Where a case reopens a file, an
 * inner block destroys the first store beforehand, because a second store on a file still in use
 * runs on defaults.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessApp.h"
#include "platform/prefs/SqliteStore.h"

namespace fs = std::filesystem;
using platform::LogLevel;
using platform::SqliteStore;

namespace {

// A file that cannot be opened gives an empty string, so a comparison with expected bytes fails
// instead of throwing.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before a
// store opens it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder per test, removed afterwards; the app gives the test its own log.
struct StoreFixture : ::testing::Test {
    platform::HeadlessApp app;
    fs::path dir;
    fs::path file;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmora-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "prefs.db";
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Counts over the whole test, not since the last call: a count that stays at 1 after a reopen
    // means the reopen logged no further error.
    int ErrorLines() {
        int n = 0;
        for (auto& line : app.log().Lines()) n += line.level == LogLevel::Error;
        return n;
    }

    // A real store file holding enough settings to span several pages.
    std::string WriteSizeableStore() {
        {
            // 400 strings of 200 characters make 80,000 bytes of values, more than 19 blocks of
            // 4096, so the damage cases have plenty to cut or overwrite. The block closes the
            // store before its bytes are read.
            SqliteStore store(file);
            for (int i = 0; i < 400; ++i)
                store.SetString("adsInfor" + std::to_string(i), std::string(200, 'a' + i % 26));
        }
        return ReadBytes(file);
    }
};

}  // namespace

TEST_F(StoreFixture, ValuesSurviveReopenWithTheirTypes) {
    // The explicit length keeps the zero byte and the b; built from the literal alone, the string
    // would end after the a.
    const std::string withNul("a\0b", 3);
    {
        SqliteStore store(file);
        EXPECT_TRUE(store.isOpen());
        EXPECT_TRUE(store.SetInt("BiggestPlayLevelKey", 42));
        EXPECT_TRUE(store.SetInt("negative", std::numeric_limits<int>::min()));
        EXPECT_TRUE(store.SetFloat("IQKey", 123.45f));
        // Below the smallest normal float, so it survives only if subnormal values are kept.
        EXPECT_TRUE(store.SetFloat("tiny", 1e-38f));
        EXPECT_TRUE(store.SetString("adsInfor0", "{\"name\":\"Ré ✓\"}"));
        EXPECT_TRUE(store.SetString("empty", ""));
        EXPECT_TRUE(store.SetString("nul", withNul));
        EXPECT_TRUE(store.SetInt("gone", 5));
        EXPECT_TRUE(store.DeleteKey("gone"));
        // reads reflect writes at once, including a change of type
        EXPECT_TRUE(store.SetInt("changes", 1));
        EXPECT_TRUE(store.SetString("changes", "now text"));
        EXPECT_EQ(store.GetString("changes", ""), "now text");
        // The text replaced the integer under the same key, so the integer read gives its fallback
        // and not the earlier 1.
        EXPECT_EQ(store.GetInt("changes", -1), -1);
    }
    SqliteStore store(file);
    EXPECT_EQ(store.GetInt("BiggestPlayLevelKey", 1), 42);
    EXPECT_EQ(store.GetInt("negative", 0), std::numeric_limits<int>::min());
    // The comparison is exact: a value merely close to the one written fails.
    EXPECT_EQ(store.GetFloat("IQKey", 85), 123.45f);
    EXPECT_EQ(store.GetFloat("tiny", 0), 1e-38f);
    EXPECT_EQ(store.GetString("adsInfor0", ""), "{\"name\":\"Ré ✓\"}");
    // An empty string is a stored value, so the key exists and the fallback is not used.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_EQ(store.GetString("nul", ""), withNul);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("gone", 9), 9);
    EXPECT_EQ(store.GetString("changes", ""), "now text");
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(StoreFixture, DeleteAllLastsAcrossReopen) {
    {
        SqliteStore store(file);
        store.SetInt("a", 1);
        store.SetString("b", "x");
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_FALSE(store.HasKey("a"));
        // A write after the wipe must work on the same open store and must not be lost with the
        // older keys.
        store.SetInt("after", 3);
    }
    SqliteStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("after", 0), 3);
}

TEST_F(StoreFixture, NonFiniteFloatsComeBackAsTheyWere) {
    SqliteStore store(file);
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("inf", -std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a real into NULL, so a plain write would lose it. NaN also never
    // equals itself, hence isnan; the fallback of 1 would expose a missing value.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1)));
    EXPECT_EQ(store.GetFloat("inf", 1), -std::numeric_limits<float>::infinity());
}

TEST_F(StoreFixture, ReadingAsAnotherTypeGivesTheDefault) {
    {
        SqliteStore store(file);
        store.SetInt("int", 7);
        store.SetFloat("float", 2.5f);
        // Text that looks like a number. SQLite converts column types on request, so a store that
        // did not check the stored type would read 12 here as an integer.
        store.SetString("string", "12");
    }
    SqliteStore store(file);
    EXPECT_EQ(store.GetFloat("int", -1.f), -1.f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("float", "d"), "d");
    EXPECT_EQ(store.GetInt("string", -1), -1);
    EXPECT_EQ(store.GetFloat("string", -1.f), -1.f);
    // the right type still reads
    EXPECT_EQ(store.GetInt("int", -1), 7);
    EXPECT_EQ(store.GetFloat("float", -1.f), 2.5f);
    EXPECT_EQ(store.GetString("string", "d"), "12");
}

TEST_F(StoreFixture, EmptyFileIsANewStoreWithoutComplaint) {
    // SQLite itself accepts a zero-length file as an empty database, so this must not be handled
    // as damage.
    WriteBytes(file, "");
    SqliteStore store(file);
    EXPECT_TRUE(store.isOpen());
    EXPECT_EQ(store.GetInt("SoundKey", 1), 1);
    EXPECT_TRUE(store.SetInt("SoundKey", 0));
    EXPECT_EQ(store.GetInt("SoundKey", 1), 0);
    // The whole log must be empty, not just free of errors.
    EXPECT_TRUE(app.log().Lines().empty());
    EXPECT_FALSE(fs::exists(dir / "prefs.db.corrupt-1"));
}

struct DamageCase {
    const char* name;
    // Turns a sizeable real store file into the damaged bytes to open.
    std::function<std::string(const std::string& good)> damage;
};

class DamagedStore : public StoreFixture, public ::testing::WithParamInterface<DamageCase> {};

// The damage is applied to the bytes of a properly closed store. Opening the result must move
// those exact bytes aside, log one error and leave a working store in their place.
TEST_P(DamagedStore, IsKeptAsideWithOneErrorAndStartsFromDefaults) {
    std::string bytes = GetParam().damage(WriteSizeableStore());
    fs::remove(file);
    WriteBytes(file, bytes);
    {
        SqliteStore store(file);
        EXPECT_EQ(ErrorLines(), 1) << ::testing::PrintToString(app.log().Texts());
        EXPECT_TRUE(app.log().Contains("prefs.db.corrupt-1"));
        EXPECT_EQ(ReadBytes(dir / "prefs.db.corrupt-1"), bytes) << "the player's file is kept";
        EXPECT_TRUE(store.isOpen());
        // The undamaged file held this key, so its absence shows that the new store took nothing
        // over from the damaged one.
        EXPECT_FALSE(store.HasKey("adsInfor1"));
        EXPECT_EQ(store.GetInt("BiggestPlayLevelKey", 1), 1);
        EXPECT_TRUE(store.SetInt("BiggestPlayLevelKey", 3));
    }
    // The file is now the healthy replacement, so the value 3 is read back and the error count
    // stays at 1.
    SqliteStore reopened(file);
    EXPECT_EQ(reopened.GetInt("BiggestPlayLevelKey", 1), 3);
    EXPECT_EQ(ErrorLines(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedStore,
    ::testing::Values(
        DamageCase{"Garbage",
                   [](const std::string&) {
                       std::string junk;
                       // The formula gives the same bytes on every run, from 0 to 250. The first
                       // is 0, so the file cannot begin with SQLite's header text.
                       for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 7919) % 251);
                       return junk;
                   }},
        DamageCase{"TextFile", [](const std::string&) { return std::string("SoundKey=1\n"); }},
        DamageCase{"TruncatedToHalf",
                   [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        DamageCase{"TruncatedToFirstPage",
                   [](const std::string& good) { return good.substr(0, 4096); }},
        DamageCase{"TruncatedInsideHeader",
                   [](const std::string& good) { return good.substr(0, 60); }},
        DamageCase{"PagesOverwritten",
                   [](const std::string& good) {
                       std::string bad = good;
                       // Overwrites bytes 8192 to 16383 and leaves the header and the first two
                       // blocks intact, so the start of the file still looks like a proper
                       // database.
                       for (size_t i = 4096 * 2; i < bad.size() && i < 4096 * 4; ++i)
                           bad[i] = static_cast<char>(0xA5);
                       return bad;
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& p) { return p.param.name; });

TEST_F(StoreFixture, ForeignDatabaseLayoutIsKeptAsideToo) {
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.string().c_str(), &raw), SQLITE_OK);
        // A valid SQLite file whose table has a different layout: nothing is corrupt, yet the
        // store must set it aside like a damaged one.
        sqlite3_exec(raw, "CREATE TABLE prefs(name TEXT, amount REAL)", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    SqliteStore store(file);
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(fs::exists(dir / "prefs.db.corrupt-1"));
    EXPECT_TRUE(store.SetInt("k", 1));
    EXPECT_EQ(store.GetInt("k", 0), 1);
}

TEST_F(StoreFixture, EachDamagedFileGetsItsOwnName) {
    WriteBytes(file, std::string(3000, 'x'));
    { SqliteStore store(file); }
    // The previous store left a healthy file here, which is overwritten with new damage. As
    // corrupt-1 is taken, the second file must become corrupt-2 and leave the first copy
    // untouched.
    WriteBytes(file, std::string(3000, 'y'));
    { SqliteStore store(file); }
    EXPECT_EQ(ReadBytes(dir / "prefs.db.corrupt-1"), std::string(3000, 'x'));
    EXPECT_EQ(ReadBytes(dir / "prefs.db.corrupt-2"), std::string(3000, 'y'));
    EXPECT_EQ(ErrorLines(), 2);
}

TEST_F(StoreFixture, UnopenablePlaceLogsOnceReadsDefaultsAndRefusesWrites) {
    // A regular file used as a folder blocks the path whatever rights the user running the test
    // has.
    WriteBytes(dir / "not-a-folder", "x");
    SqliteStore store(dir / "not-a-folder" / "prefs.db");
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_EQ(store.GetInt("SoundKey", 1), 1);
    EXPECT_EQ(store.GetString("adsInfor0", "none"), "none");
    EXPECT_FALSE(store.HasKey("SoundKey"));
    EXPECT_FALSE(store.SetInt("SoundKey", 0));
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_EQ(ReadBytes(dir / "not-a-folder"), "x");
}

TEST_F(StoreFixture, AMissingFolderIsNamedAndNeverCreated) {
    SqliteStore store(dir / "velmora" / "deeper" / "prefs.db");
    EXPECT_FALSE(store.isOpen());
    EXPECT_FALSE(store.saves());
    EXPECT_TRUE(app.log().Contains("(no folder " + (dir / "velmora" / "deeper").string() + ")"));
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_FALSE(fs::exists(dir / "velmora"));
    // The session plays on in memory.
    EXPECT_FALSE(store.SetInt("BiggestPlayLevelKey", 4));
    // The false above only reports that nothing was saved; the value is still held for the
    // session, so this gives 4 and not the fallback.
    EXPECT_EQ(store.GetInt("BiggestPlayLevelKey", 1), 4);
}

namespace {
// Sets or clears an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copies the old value before the change below, since setenv or unsetenv may invalidate
        // the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::string old_;
    // Tells a variable that was unset from one set to an empty string, so that each is restored as
    // it was.
    bool had_ = false;
};
}  // namespace

TEST(SqliteStorePath, UsesTheUsersDataFolder) {
    ScopedEnv home("HOME", "/home/player");
    {
        // Each inner block restores XDG_DATA_HOME at its end while HOME stays set throughout, so
        // the cases differ in that one variable.
        ScopedEnv xdg("XDG_DATA_HOME", "/data/player");
        EXPECT_EQ(SqliteStore::DefaultPath(), fs::path("/data/player/velmora/prefs.db"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(SqliteStore::DefaultPath(),
                  fs::path("/home/player/.local/share/velmora/prefs.db"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/dir");  // not absolute: ignored
        EXPECT_EQ(SqliteStore::DefaultPath(),
                  fs::path("/home/player/.local/share/velmora/prefs.db"));
    }
}

TEST_F(StoreFixture, SecondStoreOnAFileInUseRunsOnDefaultsAndLeavesTheFileAlone) {
    SqliteStore first(file);
    ASSERT_TRUE(first.SetInt("BiggestPlayLevelKey", 12));
    // `first` is still alive and holds the file, so this store must fall back to defaults: it
    // reads 1, not the 12 already saved.
    SqliteStore second(file);
    EXPECT_FALSE(second.isOpen());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_EQ(second.GetInt("BiggestPlayLevelKey", 1), 1);
    EXPECT_FALSE(second.SetInt("BiggestPlayLevelKey", 2));
    EXPECT_FALSE(fs::exists(dir / "prefs.db.corrupt-1")) << "a busy file is not a damaged one";
    EXPECT_EQ(first.GetInt("BiggestPlayLevelKey", 1), 12);
    // The failed second opening must not have disturbed the first store, which still reads and
    // writes.
    EXPECT_TRUE(first.SetInt("BiggestPlayLevelKey", 13));
    EXPECT_EQ(first.GetInt("BiggestPlayLevelKey", 1), 13);
}

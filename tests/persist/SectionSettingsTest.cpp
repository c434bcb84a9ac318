/*
 * Checks the saved settings through the static functions of SectionSettings and compares them with
 * the raw keys in the engine's key-value store. The cases share a fixture whose headless app holds
 * that store, so a case can plant values, make writes fail or swap in a different store. The
 * boolean properties run through two common checks driven by a table, while levels, IQ, constants,
 * a throwing store and a restart have cases of their own. The restart case depends on order: the
 * first app must let go of the SQLite file before the second opens it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "persist/SectionSettings.h"
#include "platform/backends/headless/HeadlessApp.h"
#include "platform/prefs/MemoryStore.h"
#include "platform/prefs/SqliteStore.h"

namespace {

struct SettingsFixture : ::testing::Test {
    platform::HeadlessApp app;
    platform::KeyValueStore& store() { return app.engine().prefs(); }
    // The reference cast throws std::bad_cast when the engine holds another kind of store, so call
    // this only while a MemoryStore or a class derived from it is installed.
    platform::MemoryStore& memory() { return dynamic_cast<platform::MemoryStore&>(store()); }
};

// One row of the table: `fresh` is what the getter must give while `key` is absent, and `property`
// becomes the test's name.
struct BoolCase {
    const char* property;
    const char* key;
    bool fresh;
    bool (*get)();
    bool (*set)(bool);
};

class BooleanSetting : public SettingsFixture, public ::testing::WithParamInterface<BoolCase> {};

}  // namespace

TEST_P(BooleanSetting, StoredAsOneOrZeroAndOnlyOneReadsTrue) {
    const BoolCase& c = GetParam();
    EXPECT_EQ(c.get(), c.fresh) << "fresh store";

    EXPECT_TRUE(c.set(true));
    // The fallback of -1 tells a missing key apart from a stored 0 or 1.
    EXPECT_EQ(store().GetInt(c.key, -1), 1);
    EXPECT_TRUE(c.get());
    EXPECT_TRUE(c.set(false));
    EXPECT_EQ(store().GetInt(c.key, -1), 0);
    EXPECT_FALSE(c.get());

    // An integer other than 1 reads false even where the default is true, so a strange value is
    // not treated like a missing key.
    for (int stored : {2, -1, 100}) {
        store().SetInt(c.key, stored);
        EXPECT_FALSE(c.get()) << c.key << " holding " << stored;
    }
    store().SetFloat(c.key, 0.0f);  // not an integer at all: the default applies
    EXPECT_EQ(c.get(), c.fresh);
    store().SetInt(c.key, 1);  // written behind the property's back: read fresh each time
    EXPECT_TRUE(c.get());
}

TEST_P(BooleanSetting, FailedWriteIsReportedAndChangesNothing) {
    const BoolCase& c = GetParam();
    // Stores the opposite of the default first, so a surviving value cannot be mistaken for the
    // default. For SoundEnable, false is stored, writing true fails, and the getter must still
    // give false.
    c.set(!c.fresh);
    memory().SetFailWrites(true);
    EXPECT_FALSE(c.set(c.fresh));
    EXPECT_EQ(c.get(), !c.fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BooleanSetting,
    ::testing::Values(BoolCase{"SoundEnable", "SoundKey", true, &SectionSettings::SoundEnable,
                               &SectionSettings::SetSoundEnable},
                      BoolCase{"MusicEnable", "MusicKey", true, &SectionSettings::MusicEnable,
                               &SectionSettings::SetMusicEnable},
                      BoolCase{"FirstOpen", "FirstOpenKey", true, &SectionSettings::FirstOpen,
                               &SectionSettings::SetFirstOpen},
                      BoolCase{"IsWinAll", "WinAllKey", false, &SectionSettings::IsWinAll,
                               &SectionSettings::SetIsWinAll}),
    [](const ::testing::TestParamInfo<BoolCase>& p) { return std::string(p.param.property); });

TEST_F(SettingsFixture, FreshInstallationReadsTheDefaults) {
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 1);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 1);
    EXPECT_EQ(SectionSettings::IQ(), 85.0f);
    // Reading a default must not write it: a stored current level would stop following the
    // furthest one.
    EXPECT_FALSE(store().HasKey("CurrentLevelKey"));
    EXPECT_FALSE(store().HasKey("IQKey"));
}

TEST_F(SettingsFixture, CurrentLevelFollowsTheFurthestUntilWritten) {
    SectionSettings::SetBiggestPlayLevel(7);
    EXPECT_EQ(store().GetInt("BiggestPlayLevelKey", 0), 7);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 7);
    SectionSettings::SetBiggestPlayLevel(9);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 9);

    // From here the level has a value of its own, so raising the furthest level to 12 leaves it at
    // 4.
    EXPECT_TRUE(SectionSettings::SetCurrentLevel(4));
    EXPECT_EQ(store().GetInt("CurrentLevelKey", 0), 4);
    SectionSettings::SetBiggestPlayLevel(12);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 4);
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 12);
}

TEST_F(SettingsFixture, LevelsAndIQAreStoredUnchanged) {
    // no clamping or rounding here: the callers do that before writing
    SectionSettings::SetBiggestPlayLevel(SectionSettings::TotalLevel);
    // Zero counts as a written value; were it taken as missing, CurrentLevel would fall back to
    // 65.
    SectionSettings::SetCurrentLevel(0);
    SectionSettings::SetIQ(123.456f);
    EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 65);
    EXPECT_EQ(SectionSettings::CurrentLevel(), 0);
    EXPECT_EQ(SectionSettings::IQ(), 123.456f);
    EXPECT_EQ(store().GetFloat("IQKey", 0), 123.456f);
}

TEST(SectionSettingsConstants, LevelCountFightTimeAndKeys) {
    EXPECT_EQ(SectionSettings::TotalLevel, 65);
    EXPECT_EQ(SectionSettings::fightingTime, 0.867f);
    EXPECT_EQ(SectionSettings::HasRateKey, "HasRateKey");
    EXPECT_EQ(SectionSettings::RateLevelKey, "RateLevelKey");
    EXPECT_EQ(SectionSettings::CrossTotalKey, "CROSS_TOTAL");
    EXPECT_EQ(SectionSettings::AdsInforKey(0), "adsInfor0");
    EXPECT_EQ(SectionSettings::AdsInforKey(12), "adsInfor12");
}

namespace {
// A store that fails loudly, as a device store might on a full disk.
class ThrowingStore : public platform::MemoryStore {
  public:
    // Only integer writes throw. Reads still reach the empty memory store, which is why
    // SoundEnable gives its default of true afterwards.
    bool SetInt(const std::string&, int) override { throw std::runtime_error("disk full"); }
};
}  // namespace

TEST_F(SettingsFixture, BooleanWriterSwallowsAStoreThatThrows) {
    app.engine().SetPrefs(std::make_unique<ThrowingStore>());
    EXPECT_FALSE(SectionSettings::SetBool("SoundKey", false));
    EXPECT_FALSE(SectionSettings::SetSoundEnable(false));
    EXPECT_TRUE(SectionSettings::SoundEnable());
}

TEST_F(SettingsFixture, ProgressSurvivesARestartOnTheDesktopStore) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-settings-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real folder name from here on.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path file = std::filesystem::path(pattern) / "prefs.db";

    app.engine().SetPrefs(std::make_unique<platform::SqliteStore>(file));
    SectionSettings::SetBiggestPlayLevel(23);
    SectionSettings::SetSoundEnable(false);
    SectionSettings::SetIQ(101.25f);
    {
        platform::HeadlessApp restarted;
        restarted.engine().SetPrefs(std::make_unique<platform::MemoryStore>());
        app.engine().SetPrefs(std::make_unique<platform::MemoryStore>());  // closes the file
        restarted.engine().SetPrefs(std::make_unique<platform::SqliteStore>(file));
        EXPECT_EQ(SectionSettings::BiggestPlayLevel(), 23);
        // No current level was written, so it follows the furthest level read from the file.
        EXPECT_EQ(SectionSettings::CurrentLevel(), 23);
        EXPECT_FALSE(SectionSettings::SoundEnable());
        EXPECT_TRUE(SectionSettings::FirstOpen());
        EXPECT_EQ(SectionSettings::IQ(), 101.25f);
    }
    std::filesystem::remove_all(pattern);
}

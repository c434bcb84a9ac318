#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/prefs/MemoryStore.h"
#include "platform/prefs/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

// A store file in a fresh folder that is removed when the benchmark ends.
class TempStore {
  public:
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        dir_ = pattern;
        store_.emplace(dir_ / "prefs.db");
    }
    ~TempStore() {
        store_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    platform::SqliteStore& store() { return *store_; }
    // Closes and opens the file again, as the game finds it at start-up.
    void Reopen() {
        store_.reset();
        store_.emplace(dir_ / "prefs.db");
    }

  private:
    fs::path dir_;
    std::optional<platform::SqliteStore> store_;
};

// A settings file as the game leaves it: the progress keys and a few promotion entries.
void FillLikeTheGame(platform::KeyValueStore& store) {
    store.SetInt("SoundKey", 1);
    store.SetInt("MusicKey", 1);
    store.SetInt("BiggestPlayLevelKey", 23);
    store.SetInt("CurrentLevelKey", 23);
    store.SetInt("FirstOpenKey", 0);
    store.SetInt("WinAllKey", 0);
    store.SetFloat("IQKey", 112.5f);
    store.SetInt("CROSS_TOTAL", 6);
    for (int i = 0; i < 6; ++i)
        store.SetString("adsInfor" + std::to_string(i), std::string(180, 'x'));
}

void SqliteWriteInt(benchmark::State& state) {
    TempStore temp;
    FillLikeTheGame(temp.store());
    temp.Reopen();
    int level = 0;
    for (auto _ : state) {
        bool ok = temp.store().SetInt("BiggestPlayLevelKey", ++level % 65 + 1);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(SqliteWriteInt)->UseRealTime();

// What the flush at every commit costs: the store's own statement on a bare database of the
// same shape, with the log flushed at each commit (FULL, the store's choice) or left to the
// operating system until the next checkpoint (NORMAL). The folder is TMPDIR's: point it at
// the disk the game's data folder lives on (a memory file system makes every flush free).
void SqliteCommitBySync(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    std::string pattern = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    const fs::path dir = pattern;
    sqlite3* db = nullptr;
    sqlite3_open((dir / "prefs.db").c_str(), &db);
    sqlite3_exec(db,
                 full ? "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; "
                        "PRAGMA synchronous=FULL;"
                      : "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; "
                        "PRAGMA synchronous=NORMAL;",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                 "WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO prefs(key, kind, value) VALUES(?1, 0, ?2) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
        -1, &upsert, nullptr);
    int level = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, "BiggestPlayLevelKey", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, ++level % 65 + 1);
        benchmark::DoNotOptimize(sqlite3_step(upsert));
        sqlite3_reset(upsert);
    }
    state.SetLabel(full ? "FULL" : "NORMAL");
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
BENCHMARK(SqliteCommitBySync)->Arg(0)->Arg(1)->UseRealTime();

void SqliteReadHotInt(benchmark::State& state) {
    TempStore temp;
    FillLikeTheGame(temp.store());
    temp.Reopen();
    const std::string key = "BiggestPlayLevelKey";
    for (auto _ : state) benchmark::DoNotOptimize(temp.store().GetInt(key, 1));
}
BENCHMARK(SqliteReadHotInt);

void SqliteReadAbsentKey(benchmark::State& state) {
    TempStore temp;
    FillLikeTheGame(temp.store());
    temp.Reopen();
    const std::string key = "RateLevelKey";
    for (auto _ : state) benchmark::DoNotOptimize(temp.store().GetInt(key, 0));
}
BENCHMARK(SqliteReadAbsentKey);

void MemoryReadHotInt(benchmark::State& state) {
    platform::MemoryStore store;
    FillLikeTheGame(store);
    const std::string key = "BiggestPlayLevelKey";
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key, 1));
}
BENCHMARK(MemoryReadHotInt);

}  // namespace

#include <benchmark/benchmark.h>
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
BENCHMARK(SqliteWriteInt);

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

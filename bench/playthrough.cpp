// Full playthroughs of the sample levels on the headless game: each level's recorded winning
// taps (assets/levels/solutions.json), replayed from a fresh start every iteration. The
// counter that matters is simulated game seconds per wall-clock second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Simulator.h"

namespace {

namespace fs = std::filesystem;

const fs::path kLevels = fs::path(VELMORA_ASSETS_DIR) / "levels";

// "Level7" -> taps, from the solutions the level checker records.
std::map<std::string, std::vector<std::string>> RecordedSolutions() {
    std::map<std::string, std::vector<std::string>> solutions;
    std::ifstream in(kLevels / "solutions.json");
    if (!in) return solutions;
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) return solutions;
    for (const auto& [level, taps] : json.items())
        if (taps.is_array()) solutions[level] = taps.get<std::vector<std::string>>();
    return solutions;
}

void Playthrough(benchmark::State& state, fs::path file, std::vector<std::string> taps) {
    SimulatorOptions options;
    options.levelFile = file;
    Simulator sim(options);
    if (!sim.ok()) {
        state.SkipWithError(sim.error().c_str());
        return;
    }
    double simulated = 0;
    for (auto _ : state) {
        if (sim.Play(taps) != PlayOutcome::Won) {
            state.SkipWithError("the recorded solution no longer wins");
            return;
        }
        simulated += sim.time();
    }
    state.counters["game_s"] = sim.time();
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

const int registered = [] {
    for (const auto& [level, taps] : RecordedSolutions()) {
        const fs::path file = kLevels / (level + ".json");
        if (!fs::exists(file)) continue;
        benchmark::RegisterBenchmark(("Playthrough/" + level).c_str(), Playthrough, file, taps)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

}  // namespace

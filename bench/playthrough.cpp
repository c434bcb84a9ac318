// Full playthroughs of the sample levels on the headless game: each level's recorded winning
// taps (assets/levels/solutions.json; a level without one is solved first), replayed from a
// fresh start every iteration. The counter that matters is simulated game seconds per
// wall-clock second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/LevelSolver.h"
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
    const auto solutions = RecordedSolutions();
    for (int id = 1; id <= 65; ++id) {
        const std::string level = "Level" + std::to_string(id);
        const fs::path file = kLevels / (level + ".json");
        if (!fs::exists(file)) continue;
        std::vector<std::string> taps;
        if (auto it = solutions.find(level); it != solutions.end()) {
            taps = it->second;
        } else {
            const SolveResult solved = LevelSolver::SolveFile(file);
            if (!solved.solvable) continue;
            taps = solved.shortest;
        }
        benchmark::RegisterBenchmark(("Playthrough/" + level).c_str(), Playthrough, file, taps)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

}  // namespace

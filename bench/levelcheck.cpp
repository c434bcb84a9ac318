// The level checker over every shipped level, as scripts/test.sh runs it but on the release
// build and two processes at once (a 2-core machine): the goal is the whole game checked in
// at most 10 s of wall-clock time. The counters say how long it took, against that goal.

#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr double kGoalSeconds = 10.0;

// The checker lives beside the benchmarks in the same build: build/X/tools next to build/X/bench.
fs::path Checker() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "tools" / "velmora-levelcheck";
}

void CheckAllLevels(benchmark::State& state) {
    const fs::path checker = Checker();
    if (!fs::exists(checker)) {
        state.SkipWithError(("no checker at " + checker.string()).c_str());
        return;
    }
    const std::string command = checker.string() + " " +
                                (fs::path(VELMORA_ASSETS_DIR) / "levels").string() +
                                " --jobs 2 > /dev/null";
    double worst = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const int status = std::system(command.c_str());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the checker found a level that fails");
            return;
        }
        worst = std::max(worst, seconds);
    }
    state.counters["worst_s"] = worst;
    state.counters["goal_s"] = kGoalSeconds;
    state.counters["within_goal"] = worst <= kGoalSeconds ? 1 : 0;
}

}  // namespace

BENCHMARK(CheckAllLevels)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

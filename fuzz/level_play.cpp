// A level file and a tap script, played to the end: the input is the level, a line "---",
// then the script ("tap start; wait 1; settle"). Whatever the level and the taps, the game
// never touches freed memory or misbehaves, and the report names only holes of the level in
// play. Long waits are left out: they only repeat frames.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "app/Simulator.h"
#include "levels/format/LevelLoader.h"

namespace {

constexpr std::string_view kSeparator = "\n---\n";
constexpr size_t kMaxScript = 400;

// Scripts whose waits add up to more than a minute of play are not worth the time.
bool ShortEnough(std::string_view script) {
    double total = 0;
    for (size_t at = script.find("wait"); at != std::string_view::npos;
         at = script.find("wait", at + 4)) {
        total += std::strtod(std::string(script.substr(at + 4, 12)).c_str(), nullptr);
        if (!(total <= 60)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find(kSeparator);
    if (split == std::string_view::npos) return 0;
    const std::string_view script = input.substr(split + kSeparator.size());
    if (script.size() > kMaxScript || !ShortEnough(script)) return 0;
    auto loaded = levels::format::LevelLoader::LoadString(input.substr(0, split), "Level3.json");
    if (!loaded.ok()) return 0;

    SimulatorOptions options;
    options.levelData = std::move(*loaded.level);
    options.levelId = 3;
    Simulator sim(std::move(options));
    if (!sim.ok()) __builtin_trap();  // a level that loads must start
    sim.RunScript(script);
    sim.Settle();
    const PlayReport report = sim.Report();
    const std::set<std::string> holes(sim.holeIds().begin(), sim.holeIds().end());
    if (!report.hero.hole.empty() && !holes.count(report.hero.hole)) __builtin_trap();
    for (const OccupantReport& o : report.occupants)
        if (!holes.count(o.hole)) __builtin_trap();
    (void)report.ToJson();
    return 0;
}

// velmora-monkey DIR|FILE... [--taps N] [--seconds S] [--seed N]
//
// Plays every level file given (each LevelN.json of a folder) with random taps, presses,
// waits, settles and restarts, until N taps and presses or S seconds, and prints what it did.
// Exit status 0 with no failure, 1 with any (each on its own line), 2 for a bad command line.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "Monkey.h"

namespace fs = std::filesystem;

namespace {

// Accepts text only if all of it is one number. std::stod stops at the first character it cannot
// use, so "20x" leaves `used` at 2 of 3 and gives nullopt. Text with no number, or one out of
// range, makes it throw, which ends in nullopt too.
std::optional<double> Number(std::string_view text) {
    try {
        size_t used = 0;
        const double value = std::stod(std::string(text), &used);
        // The comparison turns away negatives and also NaN, which std::stod can parse.
        if (used == text.size() && value >= 0) return value;
    } catch (...) {
    }
    return std::nullopt;
}

std::vector<fs::path> LevelFiles(const fs::path& input) {
    // A path that is not a folder is passed on as it stands, so a single level file may have any
    // name.
    if (!fs::is_directory(input)) return {input};
    static const std::regex pattern(R"(Level([0-9]+)\.json)");
    std::vector<std::pair<int, fs::path>> found;
    for (const auto& entry : fs::directory_iterator(input)) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && std::regex_match(name, match, pattern))
            found.emplace_back(std::stoi(match[1]), entry.path());
    }
    // Folder iteration has no set order. Sorting on the number puts Level2 before Level10, which
    // sorting by name would reverse.
    std::sort(found.begin(), found.end());
    std::vector<fs::path> files;
    for (auto& [n, path] : found) files.push_back(path);
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    Monkey::Limits limits;
    // A random seed stands unless --seed replaces it; the summary prints the one used, so it can
    // be passed back in.
    std::uint32_t seed = std::random_device{}();
    std::vector<fs::path> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        std::optional<double> value;
        // An option with a missing or bad value fails this test and, as it starts with "--", ends
        // in the last branch like an unknown option.
        if ((arg == "--taps" || arg == "--seconds" || arg == "--seed") && hasValue &&
            (value = Number(argv[i + 1]))) {
            ++i;
            if (arg == "--taps") limits.taps = static_cast<std::int64_t>(*value);
            if (arg == "--seconds") limits.seconds = *value;
            if (arg == "--seed") seed = static_cast<std::uint32_t>(*value);
        } else if (!arg.starts_with("--")) {
            for (const fs::path& file : LevelFiles(argv[i])) levels.push_back(file);
        } else {
            // Dropping the levels gathered so far sends a bad command line to the usage message
            // below, which also catches a folder with no matching files.
            levels.clear();
            break;
        }
    }
    if (levels.empty()) {
        std::fprintf(stderr,
                     "usage: velmora-monkey DIR|FILE... [--taps N] [--seconds S] [--seed N]\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> failures;
    Monkey monkey(levels, seed, limits);
    const Monkey::Counts c = monkey.Run(failures);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const std::string& failure : failures) std::printf("FAILED %s\n", failure.c_str());
    std::printf(
        "velmora-monkey: seed %u, %zu level files, %lld visits: %lld taps, %lld presses, %lld "
        "waits, %lld settles, %lld restarts, %lld level changes (replays and next levels), "
        "%lld won, %lld lost, %.0f s of play in %.1f s; %lld failures\n",
        seed, levels.size(), static_cast<long long>(c.visits), static_cast<long long>(c.taps),
        static_cast<long long>(c.presses), static_cast<long long>(c.waits),
        static_cast<long long>(c.settles), static_cast<long long>(c.restarts),
        static_cast<long long>(c.levelChanges), static_cast<long long>(c.won),
        static_cast<long long>(c.lost), c.simulatedSeconds, wall,
        static_cast<long long>(c.failures));
    return c.failures == 0 ? 0 : 1;
}

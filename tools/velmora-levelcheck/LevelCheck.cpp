// velmora-levelcheck DIR|FILE... [--json] [--depth N] [--budget N] [--jobs N] [--write-solutions]
//
// Loads every level file (LevelN.json) of each folder (or each file named), and proves each
// winnable by playing tap sequences on the headless game. Prints, per level: whether it
// loads, whether it can be won and by which shortest tap sequence, how many sequences lose,
// and what the search cost. A folder's solutions.json ({"Level1": ["princess"], ...}) holds
// the recorded shortest solutions: each must still win and still be as short as the shortest
// found; --write-solutions writes the file afresh from the search, and beside it hints.json,
// the next winning tap from every position each level can reach (the game's hint button).
// Levels are checked side by side, one process each (--jobs, default: one per processor).
// Exit status 0 when every level loads and can be won (and its recorded solution holds), 1
// when one cannot, 2 for a bad command line.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ForkedChecks.h"
#include "levels/HintBook.h"
#include "levels/format/LevelLoader.h"

namespace fs = std::filesystem;

namespace {

using Solutions = std::map<std::string, std::vector<std::string>>;

constexpr const char* kSolutionsFile = "solutions.json";
constexpr const char* kHintsFile = "hints.json";

struct Options {
    std::vector<fs::path> inputs;
    bool json = false;
    bool writeSolutions = false;
    int jobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    SolverLimits limits;
};

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: velmora-levelcheck DIR|FILE... [--json] [--depth N] [--budget N] "
                 "[--jobs N] [--write-solutions]\n"
                 "  DIR: every LevelN.json in it, by number; --depth: taps per sequence "
                 "(default %d);\n  --budget: sequences played per level (default %d); --jobs: "
                 "levels checked at once\n",
                 SolverLimits{}.maxDepth, SolverLimits{}.maxSequences);
}

std::optional<int> ParseCount(std::string_view text) {
    if (text.empty() || text.size() > 7) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value > 0 ? std::optional<int>(value) : std::nullopt;
}

std::optional<Options> ParseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--write-solutions") {
            options.writeSolutions = true;
        } else if ((arg == "--depth" || arg == "--budget" || arg == "--jobs") && i + 1 < argc) {
            auto value = ParseCount(argv[++i]);
            if (!value) return std::nullopt;
            if (arg == "--depth")
                options.limits.maxDepth = *value;
            else if (arg == "--budget")
                options.limits.maxSequences = *value;
            else
                options.jobs = *value;
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else {
            options.inputs.emplace_back(arg);
        }
    }
    if (options.inputs.empty()) return std::nullopt;
    return options;
}

const std::regex& LevelFileName() {
    static const std::regex pattern(R"(Level([0-9]{1,6})\.json)");
    return pattern;
}

// The level files of a folder, by level number; other files (solutions.json) are not levels.
// Something named like a level that is not a file (a folder, a dangling link) is a problem:
// skipping it would pass a folder that is missing a level.
std::vector<fs::path> LevelFilesIn(const fs::path& dir, std::vector<std::string>& problems) {
    std::vector<std::pair<int, fs::path>> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::smatch match;
        std::string name = entry.path().filename().string();
        if (!std::regex_match(name, match, LevelFileName())) continue;
        std::error_code kind;
        if (entry.is_regular_file(kind))
            found.emplace_back(std::stoi(match[1]), entry.path());
        else
            problems.push_back(entry.path().string() + ": not a level file (" +
                               (entry.is_directory(kind) ? "a folder" : "not a regular file") +
                               ")");
    }
    if (ec) problems.push_back(dir.string() + ": cannot be read (" + ec.message() + ")");
    std::sort(found.begin(), found.end());
    std::vector<fs::path> files;
    for (auto& [number, path] : found) files.push_back(std::move(path));
    return files;
}

// "Level1" -> taps, from a folder's solutions.json; empty when there is none. A file that
// cannot be read is a problem of its own.
Solutions ReadSolutions(const fs::path& dir, std::vector<std::string>& problems) {
    Solutions solutions;
    const fs::path file = dir / kSolutionsFile;
    std::ifstream in(file);
    if (!in) return solutions;
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
        problems.push_back(file.string() + ": not a JSON object");
        return solutions;
    }
    for (const auto& [key, value] : json.items()) {
        if (key.starts_with("_")) continue;
        bool ok = value.is_array();
        std::vector<std::string> taps;
        for (const auto& tap : value) {
            ok = ok && tap.is_string();
            if (tap.is_string()) taps.push_back(tap.get<std::string>());
        }
        if (ok)
            solutions[key] = std::move(taps);
        else
            problems.push_back(file.string() + ": " + key + ": expected a list of hole ids");
    }
    return solutions;
}

// One level a line, so that a changed solution shows as one changed line.
bool WriteSolutions(const fs::path& dir, const std::vector<CheckedLevel>& levels) {
    std::string out =
        "{\n  \"_about\": \"The shortest winning tap sequence of each level, as "
        "velmora-levelcheck found it (--write-solutions), to be replayed as Simulator::Play does: "
        "each tap followed by letting play settle and a short pause.\"";
    for (const CheckedLevel& level : levels)
        if (level.file.parent_path() == dir && level.result.solvable)
            out += ",\n  " + nlohmann::json(level.name()).dump() + ": " +
                   nlohmann::json(level.result.shortest).dump();
    std::ofstream file(dir / kSolutionsFile);
    file << out << "\n}\n";
    return static_cast<bool>(file);
}

std::string JsonString(std::string_view text) {
    return nlohmann::json(text).dump();
}

void PrintJson(const std::vector<CheckedLevel>& levels, const std::vector<std::string>& problems,
               bool allGood, double wallMs) {
    std::string out = "{\"levels\": [";
    for (size_t i = 0; i < levels.size(); ++i) out += (i ? ",\n  " : "\n  ") + levels[i].ToJson();
    out += "],\n \"problems\": [";
    for (size_t i = 0; i < problems.size(); ++i) out += (i ? ", " : "") + JsonString(problems[i]);
    out += "],\n \"ok\": " + std::string(allGood ? "true" : "false") +
           ", \"wallMs\": " + std::to_string(static_cast<long>(wallMs)) + "}\n";
    std::fputs(out.c_str(), stdout);
}

void PrintText(const std::vector<CheckedLevel>& levels, const std::vector<std::string>& problems,
               double wallMs) {
    // Levels of several folders share names: each folder's levels come under its name.
    const bool severalFolders =
        std::any_of(levels.begin(), levels.end(), [&](const CheckedLevel& level) {
            return level.file.parent_path() != levels.front().file.parent_path();
        });
    fs::path folder;
    for (const CheckedLevel& level : levels) {
        if (severalFolders && (folder.empty() || level.file.parent_path() != folder)) {
            folder = level.file.parent_path();
            std::printf("%s:\n", folder.string().c_str());
        }
        std::fputs(level.ToText().c_str(), stdout);
    }
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    int bad = static_cast<int>(
        std::count_if(levels.begin(), levels.end(), [](const auto& l) { return !l.good(); }));
    std::printf("%zu levels, %d failing; %.0f ms\n", levels.size(), bad, wallMs);
}

}  // namespace

// The hint table of every good level of the folder, worked out here one level after another,
// beside the solutions (hints.json).
bool WriteHints(const fs::path& dir, const std::vector<CheckedLevel>& levels, SolverLimits limits) {
    HintBook book;
    for (const CheckedLevel& level : levels) {
        if (level.file.parent_path() != dir || !level.result.solvable) continue;
        auto loaded = levels::format::LevelLoader::LoadFile(level.file);
        if (!loaded.ok()) continue;
        if (auto table = LevelSolver::Hints(*loaded.level, level.file.filename().string(), limits))
            book.levels[level.name()] = std::move(*table);
    }
    std::ofstream file(dir / kHintsFile);
    file << book.ToJson();
    return static_cast<bool>(file);
}

int main(int argc, char** argv) {
    auto options = ParseArguments(argc, argv);
    if (!options) {
        PrintUsage();
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    std::vector<CheckJob> jobs;
    std::vector<fs::path> folders;
    std::vector<std::string> problems;
    auto add = [&](const fs::path& file, const Solutions& solutions) {
        auto it = solutions.find(file.stem().string());
        jobs.push_back(CheckJob{file, it == solutions.end()
                                          ? std::nullopt
                                          : std::optional<std::vector<std::string>>(it->second)});
    };
    for (const fs::path& input : options->inputs) {
        // A path written with a closing slash asks for a folder: a file there is a mistake.
        const bool folderAsked = input.string().ends_with('/');
        std::error_code ec;
        if (fs::is_directory(input, ec)) {
            std::vector<fs::path> files = LevelFilesIn(input, problems);
            if (files.empty()) problems.push_back(input.string() + ": no LevelN.json files");
            Solutions solutions =
                options->writeSolutions ? Solutions{} : ReadSolutions(input, problems);
            for (const fs::path& file : files) add(file, solutions);
            folders.push_back(input);
        } else if (folderAsked) {
            problems.push_back(input.string() + ": not a folder");
        } else if (fs::is_regular_file(input, ec)) {
            if (const std::string name = input.filename().string();
                !std::regex_match(name, LevelFileName()))
                problems.push_back(input.string() + ": not a folder or a LevelN.json file");
            else if (options->writeSolutions)
                problems.push_back(input.string() +
                                   ": --write-solutions writes a folder's solutions.json; "
                                   "give the folder");
            else
                add(input, ReadSolutions(input.parent_path(), problems));
        } else {
            problems.push_back(input.string() + ": no such file or folder");
        }
    }
    std::vector<CheckedLevel> levels = RunChecks(jobs, options->jobs, options->limits);
    if (options->writeSolutions) {
        for (const fs::path& folder : folders) {
            if (!WriteSolutions(folder, levels))
                problems.push_back((folder / kSolutionsFile).string() + ": cannot be written");
            else if (!WriteHints(folder, levels, options->limits))
                problems.push_back((folder / kHintsFile).string() + ": cannot be written");
        }
    }

    double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    bool allGood = problems.empty() && std::all_of(levels.begin(), levels.end(),
                                                   [](const auto& l) { return l.good(); });
    if (options->json)
        PrintJson(levels, problems, allGood, wallMs);
    else
        PrintText(levels, problems, wallMs);
    return allGood ? 0 : 1;
}

// velmora-levelcheck DIR... [--json] [--depth N] [--budget N]
//
// Loads every level file (LevelN.json) of each folder (or each file named), and proves each
// winnable by playing tap sequences on the headless game. Prints, per level: whether it
// loads, whether it can be won and by which shortest tap sequence, how many sequences lose,
// and what the search cost. Exit status 0 when every level loads and can be won, 1 when one
// cannot, 2 for a bad command line.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "app/LevelSolver.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::vector<fs::path> inputs;
    bool json = false;
    SolverLimits limits;
};

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: velmora-levelcheck DIR|FILE... [--json] [--depth N] [--budget N]\n"
                 "  DIR: every LevelN.json in it, by number; --depth: taps per sequence "
                 "(default %d);\n  --budget: sequences played per level (default %d)\n",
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
        } else if ((arg == "--depth" || arg == "--budget") && i + 1 < argc) {
            auto value = ParseCount(argv[++i]);
            if (!value) return std::nullopt;
            (arg == "--depth" ? options.limits.maxDepth : options.limits.maxSequences) = *value;
        } else if (arg.starts_with("--")) {
            return std::nullopt;
        } else {
            options.inputs.emplace_back(arg);
        }
    }
    if (options.inputs.empty()) return std::nullopt;
    return options;
}

// The level files of a folder, by level number; other files (solutions.json) are not levels.
std::vector<fs::path> LevelFilesIn(const fs::path& dir) {
    static const std::regex pattern(R"(Level([0-9]+)\.json)");
    std::vector<std::pair<int, fs::path>> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::smatch match;
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && std::regex_match(name, match, pattern) &&
            match[1].length() <= 6)
            found.emplace_back(std::stoi(match[1]), entry.path());
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> files;
    for (auto& [number, path] : found) files.push_back(std::move(path));
    return files;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    auto options = ParseArguments(argc, argv);
    if (!options) {
        PrintUsage();
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    std::vector<SolveResult> results;
    std::vector<std::string> problems;  // inputs that are neither a folder of levels nor a file
    for (const fs::path& input : options->inputs) {
        if (fs::is_directory(input)) {
            std::vector<fs::path> files = LevelFilesIn(input);
            if (files.empty()) problems.push_back(input.string() + ": no LevelN.json files");
            for (const fs::path& file : files)
                results.push_back(LevelSolver::SolveFile(file, options->limits));
        } else if (fs::is_regular_file(input)) {
            results.push_back(LevelSolver::SolveFile(input, options->limits));
        } else {
            problems.push_back(input.string() + ": no such file or folder");
        }
    }
    double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();

    bool allGood = problems.empty();
    for (const SolveResult& result : results) allGood = allGood && result.valid && result.solvable;

    if (options->json) {
        std::string out = "{\"levels\": [";
        for (size_t i = 0; i < results.size(); ++i)
            out += (i ? ",\n  " : "\n  ") + results[i].ToJson();
        out += "],\n \"problems\": [";
        for (size_t i = 0; i < problems.size(); ++i)
            out += (i ? ", " : "") + JsonString(problems[i]);
        out += "],\n \"ok\": " + std::string(allGood ? "true" : "false") +
               ", \"wallMs\": " + std::to_string(static_cast<long>(wallMs)) + "}\n";
        std::fputs(out.c_str(), stdout);
    } else {
        for (const SolveResult& result : results) std::fputs(result.ToText().c_str(), stdout);
        for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
        int bad = static_cast<int>(std::count_if(
            results.begin(), results.end(), [](const auto& r) { return !r.valid || !r.solvable; }));
        std::printf("%zu levels, %d not winnable or invalid; %.0f ms\n", results.size(), bad,
                    wallMs);
    }
    return allGood ? 0 : 1;
}

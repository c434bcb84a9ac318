#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/LevelSolver.h"

// One level file checked: the search's result and whether the solution its folder records
// (solutions.json) still holds.
struct CheckedLevel {
    std::filesystem::path file;
    SolveResult result;
    std::optional<std::vector<std::string>> recorded;
    bool recordedWins = false;

    // Loads, searches and replays the recorded solution, if any.
    static CheckedLevel Check(std::filesystem::path file,
                              std::optional<std::vector<std::string>> recorded,
                              SolverLimits limits);

    std::string name() const { return file.stem().string(); }
    // A recorded solution must win and be as short as the shortest found.
    bool recordedHolds() const;
    bool good() const { return result.valid && result.solvable && recordedHolds(); }

    // The result's JSON object, with "recorded": {"taps", "wins", "holds"} when there is one.
    std::string ToJson() const;
    static std::optional<CheckedLevel> FromJson(std::filesystem::path file, std::string_view text);

    std::string ToText() const;
};

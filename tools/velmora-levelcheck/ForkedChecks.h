#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CheckedLevel.h"

// What to check: a level file and the solution recorded for it.
struct CheckJob {
    std::filesystem::path file;
    std::optional<std::vector<std::string>> recorded;
};

// Runs the checks, up to `parallel` at once. The game keeps its singletons per process, so
// each check runs in a child process of its own and sends its result back as JSON; results
// come back in the order of the jobs. With `parallel` 1 (or when no child can be started)
// the checks run here, one after the other.
std::vector<CheckedLevel> RunChecks(const std::vector<CheckJob>& jobs, int parallel,
                                    SolverLimits limits);

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "levels/format/LevelData.h"

namespace levels::format {

// What loading a level file gives: the level, or the one line that says why it was refused.
// Lines read "<file>: <place>: <reason>", e.g. "Level7.json: holes[2].connections[0]: no hole
// 'h12'". Warnings have the same shape and do not stop the level from loading.
struct LevelLoadResult {
    std::optional<LevelData> level;
    std::string error;
    std::vector<std::string> warnings;

    bool ok() const { return level.has_value(); }
};

}  // namespace levels::format

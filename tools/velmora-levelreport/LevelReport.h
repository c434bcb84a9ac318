#pragma once

#include <string>
#include <vector>

#include "LevelFigures.h"

// docs/levels.md: how the levels are taught and measured, the curve and one table line a level.
class LevelReport {
  public:
    static std::string Markdown(const std::vector<LevelFigures>& levels);
};

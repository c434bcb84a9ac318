#pragma once

#include <string>
#include <vector>

#include "LevelFigures.h"

// The difficulty curve as an SVG picture: the shortest solution's taps as bars with the
// losing-order weight as a line above, and below it the share of first taps that can still
// win. Levels that bring in a mechanic and boss levels are marked.
class CurveChart {
  public:
    static std::string Svg(const std::vector<LevelFigures>& levels);
};

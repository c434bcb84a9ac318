/*
 * Puts losing orders against winning ones on a logarithmic scale.
 */
#include "LevelFigures.h"

#include <algorithm>
#include <cmath>

double LevelFigures::losingWeight() const {
    // The floor of 1 avoids dividing by zero when no order wins.
    return std::log2(1.0 + static_cast<double>(losing) / std::max(1, winning));
}

#pragma once

// Writes LevelData back as a level file. Every value is written out, defaults included, and
// points in world space, so reading the text again gives the same LevelData. Editors and the
// solver's level generator use it; it is also how a file is normalised.

#include <string>

#include "levels/format/LevelData.h"

namespace levels::format {

class LevelWriter {
  public:
    static std::string Write(const LevelData& level);
};

}  // namespace levels::format

#pragma once

// Rules that need the whole level rather than one field: what the node list must hold, which
// holes need their slots, where the hero may stand, what a variant needs. Breaking one would
// make the game misbehave, so it refuses the level; things that are merely pointless (a
// teleport in a level that never raises its events) become warnings.

#include <string>
#include <vector>

#include "levels/format/LevelData.h"

namespace levels::format {

class LevelValidator {
  public:
    // Throws LevelFormatError on the first broken rule; appends "<place>: <reason>" warnings.
    static void Check(const LevelData& level, std::vector<std::string>& warnings);

  private:
    static void CheckHero(const LevelData& level);
    static void CheckSlots(const LevelData& level);
    static void CheckNodes(const LevelData& level);
    static void CheckVariant(const LevelData& level, std::vector<std::string>& warnings);
    static void WarnAboutWinHoles(const LevelData& level, std::vector<std::string>& warnings);
    static void WarnAboutPairsAndParts(const LevelData& level, std::vector<std::string>& warnings);
};

}  // namespace levels::format

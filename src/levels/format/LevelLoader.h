#pragma once

// Reads level files (assets/levels/LevelN.json, the template "Levels/LevelN"). A bad file is
// refused with one line naming the file and the place; no input makes these functions throw
// or crash. The format is described for level authors in docs/level-format.md.

#include <filesystem>
#include <string>
#include <string_view>

#include "levels/format/LevelLoadResult.h"

namespace levels::format {

class LevelLoader {
  public:
    // Level numbers run from 1 to this.
    static constexpr int kTotalLevel = 65;
    // Files larger than this are refused before they are parsed.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // `fileName` is what error lines start with ("Level7.json").
    static LevelLoadResult LoadString(std::string_view text, std::string_view fileName);
    static LevelLoadResult LoadFile(const std::filesystem::path& path);
    // Loads assets/levels/LevelN.json.
    static LevelLoadResult LoadLevel(int number);

    // "Levels/Level7": the name the game asks for.
    static std::string TemplateName(int number);
    // assets/levels/Level7.json under the build's assets folder.
    static std::filesystem::path PathForLevel(int number);
    // The file of a template name such as "Levels/Level7"; empty for any other name.
    static std::filesystem::path PathForTemplate(std::string_view templateName);
};

}  // namespace levels::format

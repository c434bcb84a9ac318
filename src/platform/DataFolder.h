#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The player's own folder for the game's files on the desktop: the settings and the log.
// $XDG_DATA_HOME/velmora, or ~/.local/share/velmora when that is unset (or not an absolute
// path), or ./velmora with no home at all.
class DataFolder {
  public:
    static std::filesystem::path Path();
    // Makes the folder (and the folders above it) when missing; false, with the reason in
    // `problem`, when it cannot be made.
    static bool Ensure(std::string& problem);
};

}  // namespace platform

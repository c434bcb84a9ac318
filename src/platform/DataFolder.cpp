/*
 * Works out the game's folder from the environment on each call and creates it on request.
 */
#include "platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

fs::path DataFolder::Path() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        // With an error code given, a failed lookup yields an empty path instead of throwing,
        // leaving a relative folder name.
        std::error_code error;
        base = fs::current_path(error);  // no home at all: beside the game
    }
    return base / "velmora";
}

bool DataFolder::Ensure(std::string& problem) {
    const fs::path folder = Path();
    std::error_code error;
    fs::create_directories(folder, error);
    // What counts is that the folder exists afterwards, so one that was already there is a
    // success.
    if (fs::is_directory(folder, error)) return true;
    problem = "cannot make the folder " + folder.string() +
              (error ? " (" + error.message() + ")" : std::string());
    return false;
}

}  // namespace platform

/*
 * Works out both folder paths once, from the environment at construction, and creates a folder
 * whenever its path is asked for.
 */
#include "platform/files/AppFolders.h"

#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {
std::string UnderXdg(const char* variable, const char* fallbackUnderHome) {
    // A variable that is set but empty counts as unset.
    if (const char* base = std::getenv(variable); base && *base)
        return std::string(base) + "/velmora";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/" + fallbackUnderHome + "/velmora";
}

const std::string& Made(const std::string& path) {
    // A failure is not reported here: the caller still gets the path.
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path;
}
}  // namespace

AppFolders::AppFolders()
    : data_(UnderXdg("XDG_DATA_HOME", ".local/share")),
      cache_(UnderXdg("XDG_CACHE_HOME", ".cache")) {}

std::string AppFolders::persistentDataPath() const {
    return Made(data_);
}

std::string AppFolders::temporaryCachePath() const {
    return Made(cache_);
}

}  // namespace platform

#pragma once

#include <filesystem>
#include <string>

namespace platform {

// What the player is asked to share: a file (the picture of a solved level) and the texts a
// share sheet shows with it.
struct ShareRequest {
    std::filesystem::path file;
    std::string subject;
    std::string text;
    std::string title;
};

}  // namespace platform

#include "platform/http/Reachability.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace platform {

namespace {
bool AnyInterfaceUp() {
    std::error_code error;
    std::filesystem::directory_iterator interfaces("/sys/class/net", error);
    if (error) return true;  // no way to tell here: assume a connection, the request will say
    for (const auto& entry : interfaces) {
        if (entry.path().filename() == "lo") continue;
        std::ifstream state(entry.path() / "operstate");
        std::string word;
        state >> word;
        if (word == "up" || word == "unknown") return true;
    }
    return false;
}
}  // namespace

bool Reachability::HasNetwork() const {
    return probe_ ? probe_() : AnyInterfaceUp();
}

}  // namespace platform

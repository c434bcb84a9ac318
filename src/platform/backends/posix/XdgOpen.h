#pragma once

#include <string>

namespace platform {

// The desktop's own choice of program for a web page or a folder, through xdg-open.
class XdgOpen {
  public:
    static constexpr const char* kProgram = "xdg-open";

    // Hands `target` (a web address or an absolute folder path) to `program` as its one
    // argument; a warning in the log when it cannot start. Tests name a program of their own.
    static bool Open(const std::string& target, const std::string& program = kProgram);
};

}  // namespace platform

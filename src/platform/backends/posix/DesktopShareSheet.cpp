#include "platform/backends/posix/DesktopShareSheet.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/share/RecordingShareSheet.h"

namespace platform {

void DesktopShareSheet::Share(const ShareRequest& request) {
    std::string line = RecordingShareSheet::Describe(request);
    Log::Info(line);
    // The player at a terminal sees where the picture is even when no file manager opens.
    std::fprintf(stderr, "velmora: %s\n", line.c_str());
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(request.file, error).parent_path();
    if (!error && !folder.empty()) XdgOpen::Open(folder.string(), program_);
}

}  // namespace platform

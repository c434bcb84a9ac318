#include "platform/backends/posix/DesktopShareSheet.h"

#include <filesystem>

#include "platform/Log.h"
#include "platform/share/RecordingShareSheet.h"

namespace platform {

void DesktopShareSheet::Share(const ShareRequest& request) {
    Log::Info(RecordingShareSheet::Describe(request));
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(request.file, error).parent_path();
    if (!error && !folder.empty()) XdgOpen::Open(folder.string(), program_);
}

}  // namespace platform

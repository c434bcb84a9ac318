#pragma once

#include <string>

#include "platform/backends/posix/XdgOpen.h"
#include "platform/share/ShareSheetBackend.h"

namespace platform {

// The desktop has no share sheet: the picture is already saved, so the sheet shows where
// (the log line of RecordingShareSheet, with the subject, text and title, in the log and on
// stderr) and opens its folder in the file manager, from where the player shares it as they
// like.
class DesktopShareSheet : public ShareSheetBackend {
  public:
    explicit DesktopShareSheet(std::string program = XdgOpen::kProgram)
        : program_(std::move(program)) {}

    void Share(const ShareRequest& request) override;

  private:
    std::string program_;
};

}  // namespace platform

#pragma once

#include <memory>

#include "platform/Service.h"
#include "platform/share/ShareSheetBackend.h"

namespace platform {

// The engine's share sheet: a front for whichever backend the build plugs in (the desktop's,
// the browser's), or a RecordingShareSheet until one does. Main thread only.
class ShareSheet : public Service {
  public:
    ShareSheet();

    void SetBackend(std::unique_ptr<ShareSheetBackend> backend);
    ShareSheetBackend& backend() { return *backend_; }

    void Share(const ShareRequest& request) { backend_->Share(request); }

  private:
    std::unique_ptr<ShareSheetBackend> backend_;
};

}  // namespace platform

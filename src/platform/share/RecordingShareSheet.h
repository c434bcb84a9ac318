#pragma once

#include <vector>

#include "platform/share/ShareSheetBackend.h"

namespace platform {

// The share sheet of headless runs and tests: it keeps every request and writes one log line
// per request, "Share <file> | <subject> | <text> | <title>", so tools and tests can see what
// the player would have been offered.
class RecordingShareSheet : public ShareSheetBackend {
  public:
    void Share(const ShareRequest& request) override;

    const std::vector<ShareRequest>& requests() const { return requests_; }

    // The log line of a request; the desktop sheet writes the same.
    static std::string Describe(const ShareRequest& request);

  private:
    std::vector<ShareRequest> requests_;
};

}  // namespace platform

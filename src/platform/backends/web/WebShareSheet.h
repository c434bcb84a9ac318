#pragma once

#include "platform/share/ShareSheetBackend.h"

namespace platform {

// The browser's share sheet: the Web Share API with the picture as a PNG file where the
// browser can share files (phones, mostly), else a download of the picture. The subject leads
// the shared text (the Web Share API has no subject of its own); the title is the sheet's.
class WebShareSheet : public ShareSheetBackend {
  public:
    void Share(const ShareRequest& request) override;
};

}  // namespace platform

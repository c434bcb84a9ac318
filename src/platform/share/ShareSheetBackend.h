#pragma once

#include "platform/share/ShareRequest.h"

namespace platform {

// A platform's share sheet. It is handed the request and returns at once; what the player
// then does with the sheet is never reported back to the game.
class ShareSheetBackend {
  public:
    virtual ~ShareSheetBackend() = default;
    virtual void Share(const ShareRequest& request) = 0;
};

}  // namespace platform

#pragma once

#include <string>

namespace platform {

// Opens a web page in a new browser tab, cut off from the game's page (noopener, no
// referrer). The UrlOpener has already refused every scheme but http and https.
class WebUrlOpener {
  public:
    static void Open(const std::string& url);
};

}  // namespace platform

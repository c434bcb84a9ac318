#pragma once

#include <functional>
#include <string>

#include "platform/Service.h"

namespace platform {

// Opens a web address in the system's browser or store app. The windowed and web backends
// plug in their own opener; without one (headless runs, tests) the address is only logged as
// "Open URL <address>", so tools and tests can see what would have opened.
class UrlOpener : public Service {
  public:
    using Opener = std::function<void(const std::string& url)>;

    void SetOpener(Opener opener) { opener_ = std::move(opener); }
    // An empty address opens nothing.
    void Open(const std::string& url);

  private:
    Opener opener_;
};

}  // namespace platform

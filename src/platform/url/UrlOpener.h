#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Service.h"

namespace platform {

// Opens a web page in the system's browser or store app: the store page, the social pages,
// a promoted game's page. Only http and https addresses ever leave the game: any other scheme
// (file:, javascript:, intent:, a bare path, an option-looking "-x") is refused with a warning
// line, because the address may come from a remote list and must not be able to run or open
// anything but a web page.
//
// Every address opened is written to the log as "Open URL <address>". The desktop and web
// backends plug in their own opener; without one (headless runs, tests) the log line is all.
class UrlOpener : public Service {
  public:
    using Opener = std::function<void(const std::string& url)>;

    void SetOpener(Opener opener) { opener_ = std::move(opener); }
    // False when the address was refused (or empty, which opens nothing and logs nothing).
    bool Open(const std::string& url);

    // "http://" or "https://" (any case) and something after it, with no control characters.
    static bool IsWebAddress(std::string_view url);

  private:
    Opener opener_;
};

}  // namespace platform

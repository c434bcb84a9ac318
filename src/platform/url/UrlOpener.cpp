#include "platform/url/UrlOpener.h"

#include "platform/Log.h"

namespace platform {

void UrlOpener::Open(const std::string& url) {
    if (url.empty()) return;
    if (opener_)
        opener_(url);
    else
        Log::Info("Open URL " + url);
}

}  // namespace platform

/*
 * Hands the address unchanged to the page's script, which opens it.
 */
#include "platform/backends/web/WebUrlOpener.h"

extern "C" void velmora_open_page(const char* url);

namespace platform {

void WebUrlOpener::Open(const std::string& url) {
    velmora_open_page(url.c_str());
}

}  // namespace platform

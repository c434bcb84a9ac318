#pragma once

#include "platform/http/HttpBackend.h"

namespace platform {

// Requests over libcurl: server certificates and host names verified, http and https only
// (redirects included), connect and total timeouts, a size cap, a bounded number of
// redirects. One easy handle per request, so requests run side by side on any threads.
class CurlHttpBackend : public BlockingHttpBackend {
  public:
    CurlHttpBackend();
    HttpResponse Perform(const HttpRequest& request, const Sink& sink,
                         const std::atomic<bool>& cancel) override;
};

}  // namespace platform

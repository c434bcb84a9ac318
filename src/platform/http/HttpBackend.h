#pragma once

#include <atomic>
#include <functional>
#include <string_view>

#include "platform/http/HttpRequest.h"

namespace platform {

// One way of making a request (libcurl on the desktop, fetch in a browser, a fake in tests).
// Perform blocks and runs on a worker thread, several at once: a backend keeps no state per
// request outside the call.
class HttpBackend {
  public:
    // Takes the body as it arrives; returning false stops the transfer (too big, disk full).
    using Sink = std::function<bool(std::string_view chunk)>;

    virtual ~HttpBackend() = default;
    // Fills status, headers and error; body bytes go to `sink`. A set `cancel` ends the
    // transfer soon, as canceled.
    virtual HttpResponse Perform(const HttpRequest& request, const Sink& sink,
                                 const std::atomic<bool>& cancel) = 0;
};

// The backend of builds without a network (headless runs, tools): every request fails.
class NoNetworkHttp : public HttpBackend {
  public:
    HttpResponse Perform(const HttpRequest&, const Sink&, const std::atomic<bool>&) override {
        HttpResponse response;
        response.error = "no network";
        return response;
    }
};

}  // namespace platform

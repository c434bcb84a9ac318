#pragma once

#include <atomic>
#include <functional>
#include <string_view>

#include "platform/http/HttpRequest.h"

namespace platform {

// One way of making a request (libcurl on the desktop, fetch in a browser, a fake in tests).
// Start hands the answer to `finished` exactly once: a blocking backend before it returns (on
// a worker thread, several at once), the browser's fetch later, on the page's main thread.
// `cancel` stays valid until `finished` has run; a backend keeps no state per request outside
// the request itself.
class HttpBackend {
  public:
    // Takes the body as it arrives; returning false stops the transfer (too big, disk full).
    using Sink = std::function<bool(std::string_view chunk)>;
    using Finished = std::function<void(HttpResponse)>;

    virtual ~HttpBackend() = default;
    // Fills status, headers and error; body bytes go to `sink`. A set `cancel` ends the
    // transfer soon, as canceled.
    virtual void Start(const HttpRequest& request, Sink sink, const std::atomic<bool>& cancel,
                       Finished finished) = 0;
};

// A backend whose transfer blocks its thread until the answer is in.
class BlockingHttpBackend : public HttpBackend {
  public:
    void Start(const HttpRequest& request, Sink sink, const std::atomic<bool>& cancel,
               Finished finished) final {
        finished(Perform(request, sink, cancel));
    }
    virtual HttpResponse Perform(const HttpRequest& request, const Sink& sink,
                                 const std::atomic<bool>& cancel) = 0;
};

// The backend of builds without a network (headless runs, tools): every request fails.
class NoNetworkHttp : public BlockingHttpBackend {
  public:
    HttpResponse Perform(const HttpRequest&, const Sink&, const std::atomic<bool>&) override {
        HttpResponse response;
        response.error = "no network";
        return response;
    }
};

}  // namespace platform

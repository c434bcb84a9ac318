#pragma once

#include "platform/http/HttpBackend.h"

namespace platform {

// Requests through the browser's fetch(): the page has no threads, so a request starts at
// once and its answer arrives later on the main thread, from the page's event loop. The
// browser verifies certificates and allows http and https only; a page from another origin
// reads only what the server allows (CORS, and Access-Control-Expose-Headers for headers
// such as Retry-After). The body streams into the sink, so the size cap and the game's cancel
// stop a long answer early. A fetch cannot tell the connection from the wait for the answer,
// so the connect timeout runs until the answer's headers are in (a server that takes longer
// to begin its answer fails as on a dead line); the total timeout runs to the last byte. The
// browser follows up to its own number of redirects: a fetch cannot be told fewer.
class FetchHttpBackend : public HttpBackend {
  public:
    void Start(const HttpRequest& request, Sink sink, const std::atomic<bool>& cancel,
               Finished finished) override;

    // One request while the page fetches it; the page holds it by address (see the .cpp).
    struct Pending {
        Sink sink;
        const std::atomic<bool>* cancel = nullptr;
        Finished finished;
        std::string chunk;
    };
};

}  // namespace platform

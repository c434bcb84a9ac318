#include "platform/backends/web/FetchHttpBackend.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string_view>

extern "C" {
void velmora_fetch_start(void* pending, const char* url, double connectMs, double totalMs);
}

namespace platform {

namespace {

// "name: value" lines, names already in lower case (fetch's Headers are).
void ReadHeaders(std::string_view text, HttpResponse& response) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        const size_t colon = line.find(": ");
        if (colon != std::string_view::npos)
            response.headers[std::string(line.substr(0, colon))] = line.substr(colon + 2);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};

}  // namespace

void FetchHttpBackend::Start(const HttpRequest& request, Sink sink, const std::atomic<bool>& cancel,
                             Finished finished) {
    auto pending = std::make_unique<Pending>();
    pending->sink = std::move(sink);
    pending->cancel = &cancel;
    pending->finished = std::move(finished);
    // The page owns the request from here until velmora_fetch_done hands it back.
    velmora_fetch_start(pending.release(), request.url.c_str(),
                        request.connectTimeoutSeconds * 1000.0,
                        request.totalTimeoutSeconds * 1000.0);
}

}  // namespace platform

// The page's side of a request (velmora_services.js): room for the next piece of the body,
// or none when the game no longer wants it.
extern "C" EMSCRIPTEN_KEEPALIVE char* velmora_fetch_room(
    platform::FetchHttpBackend::Pending* pending, size_t size) {
    if (pending->cancel->load()) return nullptr;
    pending->chunk.resize(size);
    return pending->chunk.data();
}

// The piece written into the room: false stops the transfer (too big, disk full).
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_fetch_chunk(
    platform::FetchHttpBackend::Pending* pending) {
    return pending->sink(pending->chunk) ? 1 : 0;
}

// The answer: its status (0 when none came), its headers and, if it failed, why. The page
// allocated both texts; the game frees them and the request.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_fetch_done(platform::FetchHttpBackend::Pending* raw,
                                                        int status, char* headers, char* error) {
    std::unique_ptr<platform::FetchHttpBackend::Pending> pending(raw);
    std::unique_ptr<char, platform::FreeText> headerText(headers), errorText(error);
    platform::HttpResponse response;
    response.status = status;
    if (headerText) platform::ReadHeaders(headerText.get(), response);
    if (errorText && *errorText) response.error = errorText.get();
    response.canceled = !response.error.empty() && pending->cancel->load();
    pending->finished(std::move(response));
}

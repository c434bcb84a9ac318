/*
 * Runs each GET as a task on a pool of four workers. Run refuses other schemes, sets up a Transfer
 * and gives the backend two calls into it: Take stores the body as it arrives, and Finish settles
 * the error, the file and the canceled flag before it calls done. The backend and the cancel flag
 * sit in Shared, which each transfer owns jointly with the service.
 */
#include "platform/http/Http.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace platform {

namespace {
constexpr int kWorkers = 4;

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

HttpResponse Refused(const std::string& why) {
    HttpResponse response;
    response.error = why;
    return response;
}

std::string TooBig(const HttpRequest& request) {
    return "answer larger than " + std::to_string(request.maxBytes) + " bytes";
}
}  // namespace

std::string HttpResponse::Describe() const {
    if (!error.empty()) return error;
    return "HTTP " + std::to_string(status);
}

// What the workers share with the service: it outlives a service destroyed mid-request.
struct Http::Shared {
    std::mutex mutex;
    std::shared_ptr<HttpBackend> backend = std::make_shared<NoNetworkHttp>();
    std::atomic<bool> cancel{false};

    std::shared_ptr<HttpBackend> Backend() {
        std::lock_guard lock(mutex);
        return backend;
    }
};

Http::Http() : shared_(std::make_shared<Shared>()), pool_(std::make_unique<WorkerPool>(kWorkers)) {}

Http::~Http() {
    // Set before Stop, or the wait could last until a transfer's own timeout.
    shared_->cancel = true;
    pool_->Stop();  // waits for the running transfers, which the cancel flag cuts short
}

void Http::SetBackend(std::unique_ptr<HttpBackend> backend) {
    std::lock_guard lock(shared_->mutex);
    // Transfers under way keep the old backend alive through their own pointer; requests that Run
    // starts later use the new one. Null goes back to failing every request.
    shared_->backend = backend ? std::shared_ptr<HttpBackend>(std::move(backend))
                               : std::make_shared<NoNetworkHttp>();
}

bool Http::IsFetchable(const std::string& url) {
    return StartsWith(url, "http://") || StartsWith(url, "https://");
}

void Http::Get(HttpRequest request, Done done) {
    // The empty path given to Run means that the body is kept in memory.
    pool_->Post([this, request = std::move(request), done = std::move(done)]() mutable {
        Run(std::move(request), {}, std::move(done));
    });
}

void Http::Download(HttpRequest request, std::string path, Done done) {
    pool_->Post([this, request = std::move(request), path = std::move(path),
                 done = std::move(done)]() mutable {
        Run(std::move(request), std::move(path), std::move(done));
    });
}

// One request on its way: it lives until the backend has finished, which in a browser is
// long after Run has returned. The body goes to memory, or to "<path>.part" for a download.
struct Http::Transfer {
    HttpRequest request;
    std::string path;
    Done done;
    std::shared_ptr<Shared> shared;
    std::string body;
    std::ofstream out;
    size_t received = 0;
    bool tooBig = false;

    std::string Part() const { return path + ".part"; }

    bool Take(std::string_view chunk) {
        // A body of exactly maxBytes passes. With a limit of 10, a chunk of 8 and then one of 3
        // make 11 and stop the transfer. The flag tells Finish the reason, since the backend only
        // sees false.
        if (received + chunk.size() > request.maxBytes) {
            tooBig = true;
            return false;
        }
        received += chunk.size();
        if (path.empty()) {
            body.append(chunk);
            return true;
        }
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        return static_cast<bool>(out);
    }

    void Finish(HttpResponse response) {
        // Comes before the file is judged: the error makes ok() false, so the part file is dropped
        // even when the status was 200.
        if (tooBig) response.error = TooBig(request);
        if (path.empty())
            response.body = std::move(body);
        else
            KeepOrDropFile(response);
        // An answer that arrived whole is not marked canceled, even during shutdown.
        if (shared->cancel && !response.error.empty()) response.canceled = true;
        if (done) done(std::move(response));
    }

    // Only a whole answer with a success status takes the path's place.
    void KeepOrDropFile(HttpResponse& response) {
        // Closing flushes the last buffered bytes, so a full disk may show only here. The stream
        // also remembers an earlier failed write from Take.
        out.close();
        if (!out && response.error.empty()) response.error = "cannot write " + Part();
        std::error_code ignored;
        if (response.ok()) {
            std::filesystem::rename(Part(), path, ignored);
            if (ignored) response.error = "cannot rename " + Part();
        }
        // Asked again because a failed rename has just set an error.
        if (!response.ok()) std::filesystem::remove(Part(), ignored);
    }
};

void Http::Run(HttpRequest request, std::string path, Done done) {
    if (!IsFetchable(request.url)) {
        HttpResponse refused =
            Refused("refused address (only http and https are fetched): " + request.url);
        // No Transfer exists yet, so the canceled flag and the call to done are handled here
        // instead of in Finish.
        refused.canceled = shared_->cancel.load();
        if (done) done(std::move(refused));
        return;
    }
    auto transfer = std::make_shared<Transfer>();
    transfer->request = std::move(request);
    transfer->path = std::move(path);
    transfer->done = std::move(done);
    transfer->shared = shared_;
    if (!transfer->path.empty()) {
        transfer->out.open(transfer->Part(), std::ios::binary | std::ios::trunc);
        if (!transfer->out) return transfer->Finish(Refused("cannot write " + transfer->Part()));
    }
    std::shared_ptr<HttpBackend> backend = shared_->Backend();
    // The finish call holds both the transfer and the backend, and the transfer holds Shared. That
    // keeps the request, the cancel flag and the backend valid until the answer, even if
    // SetBackend is called meanwhile.
    backend->Start(
        transfer->request, [transfer](std::string_view chunk) { return transfer->Take(chunk); },
        shared_->cancel,
        [transfer, backend](HttpResponse response) { transfer->Finish(std::move(response)); });
}

}  // namespace platform

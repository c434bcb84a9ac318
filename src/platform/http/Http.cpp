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

// Collects the body in memory, up to the request's cap.
class MemorySink {
  public:
    MemorySink(std::string& body, size_t cap) : body_(body), cap_(cap) {}
    bool Take(std::string_view chunk) {
        if (body_.size() + chunk.size() > cap_) {
            tooBig_ = true;
            return false;
        }
        body_.append(chunk);
        return true;
    }
    bool tooBig() const { return tooBig_; }

  private:
    std::string& body_;
    size_t cap_;
    bool tooBig_ = false;
};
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
    shared_->cancel = true;
    pool_->Stop();  // waits for the running transfers, which the cancel flag cuts short
}

void Http::SetBackend(std::unique_ptr<HttpBackend> backend) {
    std::lock_guard lock(shared_->mutex);
    shared_->backend = backend ? std::shared_ptr<HttpBackend>(std::move(backend))
                               : std::make_shared<NoNetworkHttp>();
}

bool Http::IsFetchable(const std::string& url) {
    return StartsWith(url, "http://") || StartsWith(url, "https://");
}

void Http::Get(HttpRequest request, Done done) {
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

void Http::Run(HttpRequest request, std::string path, Done done) {
    HttpResponse response;
    if (!IsFetchable(request.url)) {
        response = Refused("refused address (only http and https are fetched): " + request.url);
    } else if (path.empty()) {
        std::string body;
        MemorySink sink(body, request.maxBytes);
        response = shared_->Backend()->Perform(
            request, [&](std::string_view chunk) { return sink.Take(chunk); }, shared_->cancel);
        if (sink.tooBig()) response.error = TooBig(request);
        response.body = std::move(body);
    } else {
        const std::string part = path + ".part";
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        size_t written = 0;
        bool tooBig = false;
        if (!out) {
            response = Refused("cannot write " + part);
        } else {
            response = shared_->Backend()->Perform(
                request,
                [&](std::string_view chunk) {
                    if (written + chunk.size() > request.maxBytes) {
                        tooBig = true;
                        return false;
                    }
                    written += chunk.size();
                    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                    return static_cast<bool>(out);
                },
                shared_->cancel);
            out.close();
            if (tooBig)
                response.error = TooBig(request);
            else if (!out && response.error.empty())
                response.error = "cannot write " + part;
        }
        std::error_code ignored;
        if (response.ok()) {
            std::filesystem::rename(part, path, ignored);
            if (ignored) response.error = "cannot rename " + part;
        }
        if (!response.ok()) std::filesystem::remove(part, ignored);
    }
    if (shared_->cancel && !response.error.empty()) response.canceled = true;
    if (done) done(std::move(response));
}

}  // namespace platform

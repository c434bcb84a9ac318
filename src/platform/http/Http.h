#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/Service.h"
#include "platform/WorkerPool.h"
#include "platform/http/HttpBackend.h"

namespace platform {

// The engine's web client: GET requests run side by side on worker threads, and their
// answers are handed to `done` on the worker that ran them (so `done` only logs and queues
// work for the main thread). In a browser page without threads they start at once and are
// answered on the main thread, outside the frame. Only http and https addresses are fetched;
// anything else fails at once without touching the network.
//
// Downloads to a file are written to "<path>.part" and renamed to the path only when the
// whole answer arrived with a success status: a cut or refused download leaves no file at the
// path (and an older file there is kept until a new one is complete).
class Http : public Service {
  public:
    using Done = std::function<void(HttpResponse)>;

    Http();
    ~Http() override;

    void SetBackend(std::unique_ptr<HttpBackend> backend);

    void Get(HttpRequest request, Done done);
    void Download(HttpRequest request, std::string path, Done done);

    // Runs work on a request thread: an answer that needs no request (a throttled fetch)
    // still reaches its caller on a worker, like every other answer.
    void Defer(WorkerPool::Task task) { pool_->Post(std::move(task)); }

    static bool IsFetchable(const std::string& url);

    // Waits until every request made so far has been answered (tests and tools; in a browser
    // page the answers come later, from the page's own event loop).
    void WaitIdle() { pool_->WaitIdle(); }

  private:
    struct Shared;
    struct Transfer;
    void Run(HttpRequest request, std::string path, Done done);

    std::shared_ptr<Shared> shared_;
    std::unique_ptr<WorkerPool> pool_;
};

}  // namespace platform

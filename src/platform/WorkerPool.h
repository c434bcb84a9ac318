#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A few threads that run blocking work (downloads, a network's callbacks) off the main
// thread, oldest task first. Destroying the pool drops the tasks not yet begun and waits
// for the running ones, so work never outlives the service that owns the pool.
class WorkerPool {
  public:
    using Task = std::function<void()>;

    explicit WorkerPool(int threads);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    ~WorkerPool();

    // Tasks posted once the pool stops are dropped.
    void Post(Task task);
    // Drops the tasks not yet begun and waits for the running ones (the destructor does too).
    void Stop();
    // Waits until every posted task has run (tests; never the main loop).
    void WaitIdle();

  private:
    void Run();
    void RunInline(const Task& task);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> tasks_;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace platform

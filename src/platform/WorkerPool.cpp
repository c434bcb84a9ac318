#include "platform/WorkerPool.h"

#include "platform/Threads.h"

namespace platform {

WorkerPool::WorkerPool(int threads) {
    // A browser page without threads: Post runs each task at once instead.
    if (!kThreadsAvailable) return;
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
    Stop();
}

void WorkerPool::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        if (thread.joinable()) thread.join();
    // Anyone waiting for the pool to empty must not wait for tasks that will never run.
    idle_.notify_all();
}

void WorkerPool::Post(Task task) {
    if (!task) return;
    if (!kThreadsAvailable) {
        RunInline(task);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void WorkerPool::RunInline(const Task& task) {
    if (stopping_) return;
    try {
        task();
    } catch (...) {
    }
}

void WorkerPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (tasks_.empty() || stopping_) && busy_ == 0; });
}

void WorkerPool::Run() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (stopping_) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
            ++busy_;
        }
        // A failing task must not take its thread (and so the process) down.
        try {
            task();
        } catch (...) {
        }
        {
            std::lock_guard lock(mutex_);
            --busy_;
        }
        idle_.notify_all();
    }
}

}  // namespace platform

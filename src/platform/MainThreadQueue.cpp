#include "platform/MainThreadQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/Log.h"

namespace platform {

void MainThreadQueue::Enqueue(Action action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

namespace {
// One failing callback must not drop the actions queued behind it.
void RunGuarded(const MainThreadQueue::Action& action) {
    try {
        action();
    } catch (const std::exception& e) {
        Log::Error(std::string("main thread action failed: ") + e.what());
    } catch (...) {
        Log::Error("main thread action failed");
    }
}
}  // namespace

int MainThreadQueue::Drain() {
    // Take the whole batch under the lock, then run it unlocked: an action may enqueue more
    // (or take its own locks) without deadlocking against a producer.
    std::deque<Action> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(actions_);
    }
    int ran = 0;
    while (!batch.empty()) {
        Action action = std::move(batch.front());
        batch.pop_front();
        ++ran;
        RunGuarded(action);
    }
    return ran;
}

int MainThreadQueue::DrainUntilEmpty() {
    int ran = 0;
    for (;;) {
        Action action;
        {
            std::lock_guard lock(mutex_);
            if (actions_.empty()) return ran;
            action = std::move(actions_.front());
            actions_.pop_front();
        }
        ++ran;
        RunGuarded(action);
    }
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return actions_.empty();
}

}  // namespace platform

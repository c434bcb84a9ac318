#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace platform {

// Actions handed to the main thread by callbacks that may arrive on other threads (adverts,
// remote configuration, downloads). Any thread may enqueue; the owning component drains the
// queue once per frame on the main thread, oldest first.
class MainThreadQueue {
  public:
    using Action = std::function<void()>;

    void Enqueue(Action action);

    // Runs the actions queued before this call, oldest first. Actions they enqueue wait for
    // the next drain, so a callback that re-queues itself cannot stall the frame. Returns how
    // many actions ran. An action that throws is logged as an error and the rest still run.
    int Drain();
    // Runs actions, oldest first, until the queue is empty, those queued meanwhile included
    // (by the actions themselves or by other threads): a reward that re-queues its follow-up
    // reaches the game in the same frame. An action that re-queues itself forever never lets
    // this return; use Drain for such work. Returns how many actions ran.
    int DrainUntilEmpty();

    bool Empty() const;

  private:
    mutable std::mutex mutex_;
    std::deque<Action> actions_;
};

}  // namespace platform

/*
 * Checks MainThreadQueue, which takes actions from several threads and runs them on the thread
 * that drains it. Drain runs the batch that is waiting and returns its size, while DrainUntilEmpty
 * goes on through whatever those actions queue in turn. The threaded tests share one shape:
 * producers enqueue and then raise a counter, the test's thread drains until the counter is full,
 * joins them, and drains once more for the remainder. Tests that look at the log create a
 * HeadlessApp first and read its captured lines.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/MainThreadQueue.h"
#include "platform/backends/headless/HeadlessApp.h"

using platform::MainThreadQueue;

TEST(MainThreadQueue, DrainRunsOldestFirst) {
    MainThreadQueue queue;
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i) queue.Enqueue([&ran, i] { ran.push_back(i); });
    EXPECT_EQ(queue.Drain(), 5);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(queue.Drain(), 0);
}

// An action queued by a running action waits for the next call, so one that queues itself again
// can't keep a single Drain going forever.
TEST(MainThreadQueue, ActionQueuedDuringDrainRunsAtNextDrain) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Enqueue([&] {
        ran.push_back(1);
        queue.Enqueue([&] { ran.push_back(2); });
    });
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_FALSE(queue.Empty());
    EXPECT_EQ(queue.Drain(), 1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

// The queue starts as two actions. The first notes 1 and puts its follower behind the second,
// which notes 2; the follower then notes 3 and queues the last, which notes 4. The result is four
// actions in strict queue order.
TEST(MainThreadQueue, DrainUntilEmptyAlsoRunsWhatTheActionsQueue) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Enqueue([&] {
        ran.push_back(1);
        // Captures by reference in a nested action refer to the test's own locals, not to the
        // outer action, so they stay valid once the outer one has finished.
        queue.Enqueue([&] {
            ran.push_back(3);
            queue.Enqueue([&] { ran.push_back(4); });
        });
    });
    queue.Enqueue([&] { ran.push_back(2); });
    EXPECT_EQ(queue.DrainUntilEmpty(), 4);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(queue.Empty());
}

TEST(MainThreadQueue, DrainUntilEmptyKeepsGoingPastAThrowingAction) {
    platform::HeadlessApp app;
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Enqueue([&] {
        queue.Enqueue([] { throw std::runtime_error("reward lost"); });
        queue.Enqueue([&] { ran.push_back(2); });
    });
    // The count takes in the outer action, the one that throws and the one after it.
    EXPECT_EQ(queue.DrainUntilEmpty(), 3);
    EXPECT_EQ(ran, (std::vector<int>{2}));
    EXPECT_TRUE(app.log().Contains("reward lost"));
}

// The same-pass drain against live producers: nothing lost, nothing run twice, each
// producer's actions in its own order, all on the draining thread.
TEST(MainThreadQueue, DrainUntilEmptyWithThreadedProducersRunsEachActionOnceInOrder) {
    constexpr int kProducers = 4;
    constexpr int kPerProducer = 3000;
    MainThreadQueue queue;
    // Sized before the threads start and never resized. The producers only carry its address; the
    // lists are filled when the actions run, so no lock is needed as long as they run on the
    // draining thread.
    std::vector<std::vector<int>> seen(kProducers);
    std::atomic<int> producersDone{0};
    const auto mainThread = std::this_thread::get_id();
    // Atomic because it would be raised from the wrong thread in just the case it is there to
    // catch.
    std::atomic<int> offThread{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < kPerProducer; ++i)
                queue.Enqueue([&, p, i] {
                    if (std::this_thread::get_id() != mainThread) ++offThread;
                    seen[p].push_back(i);
                });
            // Raised after the producer's last Enqueue, so a full counter means that nothing more
            // will be queued.
            ++producersDone;
        });
    }
    while (producersDone.load() < kProducers) queue.DrainUntilEmpty();
    for (auto& t : producers) t.join();
    // An action can arrive after the last pass in the loop found the queue empty and before the
    // counter was read, so one more drain is needed.
    queue.DrainUntilEmpty();
    EXPECT_EQ(offThread.load(), 0);
    for (int p = 0; p < kProducers; ++p) {
        // The size is asserted before the loop indexes the list, and together with the order check
        // it rules out both lost and repeated actions.
        ASSERT_EQ(seen[p].size(), static_cast<size_t>(kPerProducer)) << "producer " << p;
        for (int i = 0; i < kPerProducer; ++i) ASSERT_EQ(seen[p][i], i) << "producer " << p;
    }
}

TEST(MainThreadQueue, ThrowingActionIsLoggedAndTheRestStillRun) {
    platform::HeadlessApp app;
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Enqueue([&] { ran.push_back(1); });
    queue.Enqueue([] { throw std::runtime_error("no network"); });
    queue.Enqueue([&] { ran.push_back(3); });
    // The throwing action counts as run, hence 3 although only two of them left a number.
    EXPECT_EQ(queue.Drain(), 3);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(app.log().Contains("no network"));
}

// Producers on their own threads while the main thread keeps draining: every action runs
// exactly once, on the draining thread, and each producer's actions run in its own order.
TEST(MainThreadQueue, ThreadedProducersEachActionOnceInProducerOrder) {
    constexpr int kProducers = 6;
    constexpr int kPerProducer = 4000;
    MainThreadQueue queue;
    std::vector<std::vector<int>> seen(kProducers);  // touched only by the draining thread
    std::atomic<int> producersDone{0};
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> offThread{0};

    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < kPerProducer; ++i) {
                queue.Enqueue([&, p, i] {
                    if (std::this_thread::get_id() != mainThread) ++offThread;
                    seen[p].push_back(i);
                });
                // Gives up the processor at 0, 97, 194 and so on, 42 times per producer, to mix
                // the producers' actions with the drains more thoroughly.
                if (i % 97 == 0) std::this_thread::yield();
            }
            ++producersDone;
        });
    }
    while (producersDone.load() < kProducers) queue.Drain();
    for (auto& t : producers) t.join();
    // A single Drain is enough here, as these actions queue nothing themselves.
    queue.Drain();

    EXPECT_EQ(offThread.load(), 0);
    for (int p = 0; p < kProducers; ++p) {
        ASSERT_EQ(seen[p].size(), static_cast<size_t>(kPerProducer)) << "producer " << p;
        for (int i = 0; i < kPerProducer; ++i)
            ASSERT_EQ(seen[p][i], i) << "producer " << p << " position " << i;
    }
    EXPECT_TRUE(queue.Empty());
}

// What a service callback on another thread does: write to the log and hand the rest to the
// main thread, while the main thread logs too.
TEST(MainThreadQueue, ThreadedCallbacksLogAndEnqueueWhileTheMainThreadLogs) {
    platform::HeadlessApp app;
    constexpr int kThreads = 4;
    constexpr int kLines = 2000;
    MainThreadQueue queue;
    std::atomic<int> done{0};
    // A plain int is enough: the callbacks only queue the increment, and it runs on the draining
    // thread, which also reads it.
    int ranOnMain = 0;
    std::vector<std::thread> callbacks;
    for (int t = 0; t < kThreads; ++t) {
        callbacks.emplace_back([&, t] {
            for (int i = 0; i < kLines; ++i) {
                platform::Log::Info("callback " + std::to_string(t) + " " + std::to_string(i));
                queue.Enqueue([&] { ++ranOnMain; });
            }
            ++done;
        });
    }
    // How often the loop turns depends on timing, so the lines are counted here and compared with
    // the log afterwards.
    int mainLines = 0;
    while (done.load() < kThreads) {
        platform::Log::Info("frame");
        ++mainLines;
        queue.Drain();
    }
    for (auto& t : callbacks) t.join();
    queue.Drain();

    EXPECT_EQ(ranOnMain, kThreads * kLines);
    // The line number expected next from each thread. Threads may mix in the log in any way, but
    // "callback 2 0" has to come before "callback 2 1".
    std::vector<int> next(kThreads, 0);
    int frames = 0;
    for (const std::string& text : app.log().Texts()) {
        if (text == "frame") {
            ++frames;
            continue;
        }
        int t = -1, i = -1;
        // Both numbers must be read, so a line damaged by another thread's writing stops the test
        // here.
        ASSERT_EQ(std::sscanf(text.c_str(), "callback %d %d", &t, &i), 2) << text;
        ASSERT_TRUE(t >= 0 && t < kThreads) << text;
        EXPECT_EQ(i, next[t]) << "thread " << t << " lines out of order";
        // Set from the number just read, not simply raised by one, so a single gap is reported
        // once and not again for each later line.
        next[t] = i + 1;
    }
    EXPECT_EQ(frames, mainLines);
    // The order check can't see lines missing at the end of a thread's run; this does.
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kLines);
}

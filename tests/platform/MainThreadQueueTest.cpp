#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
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

TEST(MainThreadQueue, ThrowingActionIsLoggedAndTheRestStillRun) {
    platform::HeadlessApp app;
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Enqueue([&] { ran.push_back(1); });
    queue.Enqueue([] { throw std::runtime_error("no network"); });
    queue.Enqueue([&] { ran.push_back(3); });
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
                if (i % 97 == 0) std::this_thread::yield();
            }
            ++producersDone;
        });
    }
    while (producersDone.load() < kProducers) queue.Drain();
    for (auto& t : producers) t.join();
    queue.Drain();

    EXPECT_EQ(offThread.load(), 0);
    for (int p = 0; p < kProducers; ++p) {
        ASSERT_EQ(seen[p].size(), static_cast<size_t>(kPerProducer)) << "producer " << p;
        for (int i = 0; i < kPerProducer; ++i)
            ASSERT_EQ(seen[p][i], i) << "producer " << p << " position " << i;
    }
    EXPECT_TRUE(queue.Empty());
}

// The HTTP workers: a job finds an idle worker or waits for the first to finish, and an end lets
// every job given run first.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

#include "WorkerQueue.h"

namespace {

TEST(WorkerQueueTest, JobsBeyondTheWorkersWaitTheirTurnAndAllRunOnceBeforeTheEnd) {
    constexpr int kJobs = 200;
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<int> done{0};
    std::latch held(1);
    {
        gameserver::WorkerQueue queue(3);
        for (int i = 0; i < kJobs; ++i) {
            queue.enqueue([&] {
                const int now = ++running;
                for (int seen = mostAtOnce; seen < now && !mostAtOnce.compare_exchange_weak(seen, now);) {
                }
                held.wait();
                --running;
                ++done;
            });
        }
        // Until the three workers have each taken a job (bounded: a queue running fewer never gets there).
        for (int wait = 0; running < 3 && wait < 10000; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(running, 3) << "a job waits while a worker is idle";
        EXPECT_EQ(done, 0) << "every worker is held by its first job";
        held.count_down();
        queue.shutdown();
        EXPECT_EQ(done, kJobs) << "the end waited for the jobs still waiting";
    }
    EXPECT_EQ(mostAtOnce, 3);
}

} // namespace

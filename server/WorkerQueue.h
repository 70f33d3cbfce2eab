// The HTTP server's workers: a fixed number of threads, each serving one connection at a time
// (a kept-alive one until it closes). A new connection goes to an idle worker at once, waking that
// one alone; when none is idle it waits in turn for the first worker to finish.
//
// The library's own pool shares one condition variable among all its workers, and with many idle
// workers glibc's notify_one can keep the accepting thread waiting, on a busy machine for
// milliseconds, while every new connection waits behind it.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

#include "WakeSignal.h"

namespace gameserver {

class WorkerQueue final : public httplib::TaskQueue {
public:
    explicit WorkerQueue(size_t threads);
    ~WorkerQueue() override;

    void enqueue(std::function<void()> job) override;
    // Waits for the jobs under way and those waiting, then for every worker to end.
    void shutdown() override;

private:
    // One per worker, kept until the queue ends: the worker sleeps on it while idle.
    struct Slot {
        WakeSignal woken;
        std::function<void()> job;
    };

    void work(Slot& slot);

    std::mutex mMutex;
    std::deque<std::function<void()>> mWaiting;
    std::vector<Slot*> mIdle;
    bool mStopping = false;
    std::vector<std::unique_ptr<Slot>> mSlots;
    std::vector<std::thread> mThreads;
};

} // namespace gameserver

// A thread sleeping until another wakes it: each post lets one wait return, a post before the
// wait included.
//
// It sleeps at once. libstdc++'s semaphore, where a waiter is bound to wait, first spins and
// yields the processor again and again; with hundreds of threads that wait, each time in turn,
// for one of a few database connections, those yields were a good part of the server's time.
// Whoever posts must know that the signal outlives the post.
#pragma once

#include <condition_variable>
#include <mutex>

namespace gameserver {

class WakeSignal final {
public:
    void wait();
    void post();

private:
    std::mutex mMutex;
    std::condition_variable mPosted;
    bool mPending = false;
};

} // namespace gameserver

#include "WakeSignal.h"

namespace gameserver {

void WakeSignal::wait() {
    std::unique_lock<std::mutex> hold(mMutex);
    mPosted.wait(hold, [this] { return mPending; });
    mPending = false;
}

void WakeSignal::post() {
    {
        std::lock_guard<std::mutex> hold(mMutex);
        mPending = true;
    }
    // Outside the lock, so that the waiter woken does not go back to sleep on it.
    mPosted.notify_one();
}

} // namespace gameserver

// A thread that waits for a signal: woken by a post made while it waits, and not left asleep by
// one made before it began to wait (a pool may hand a connection over before its taker sleeps).
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "WakeSignal.h"

namespace {

using namespace std::chrono_literals;

TEST(WakeSignalTest, AWaitReturnsForAPostMadeBeforeOrWhileItWaits) {
    for (const bool postFirst : {true, false}) {
        // Shared with the waiting thread, which a broken signal leaves asleep for good.
        auto signal = std::make_shared<gameserver::WakeSignal>();
        if (postFirst) signal->post();
        std::promise<void> woken;
        auto returned = woken.get_future();
        std::thread([signal, woken = std::move(woken)]() mutable {
            signal->wait();
            woken.set_value();
        }).detach();
        if (!postFirst) {
            EXPECT_EQ(returned.wait_for(50ms), std::future_status::timeout) << "a wait without a post returned";
            signal->post();
        }
        EXPECT_EQ(returned.wait_for(5s), std::future_status::ready)
            << (postFirst ? "the post before the wait was lost" : "the post left the waiter asleep");
    }
}

} // namespace

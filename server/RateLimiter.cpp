/*
 * Keeps a token bucket per address under one mutex, refilled by elapsed time only when looked at.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace gameserver {

bool RateLimiter::allow(const std::string& address, Clock::time_point now) {
    if (mPerSecond <= 0) return true;
    std::lock_guard<std::mutex> hold(mMutex);
    // Before the lookup, since erasing could invalidate the entry found. A full bucket equals a
    // new one, so forgetting it changes no answer.
    if (mBuckets.size() >= kKeptAddresses) forgetFullBuckets(now);
    auto [entry, added] = mBuckets.try_emplace(address, Bucket{mBurst, now});
    Bucket& bucket = entry->second;
    bucket.tokens = refilled(bucket, now);
    bucket.updated = now;
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

double RateLimiter::refilled(const Bucket& bucket, Clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - bucket.updated).count();
    // At 2 per second and a burst of 5, 0.5 tokens become 2.5 after one second and 5 after ten.
    return std::min(mBurst, bucket.tokens + std::max(0.0, seconds) * mPerSecond);
}

void RateLimiter::forgetFullBuckets(Clock::time_point now) {
    for (auto it = mBuckets.begin(); it != mBuckets.end();) {
        it = refilled(it->second, now) >= mBurst ? mBuckets.erase(it) : std::next(it);
    }
}

} // namespace gameserver

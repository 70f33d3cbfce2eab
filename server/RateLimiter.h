// How many requests one client address may make: a bucket of `burst` requests per address that
// refills at `perSecond`. The game makes three requests per start or return to the foreground, so
// the defaults leave a player far below the limit. A rate of 0 turns the limit off (a front proxy
// that limits by itself, where every request comes from its one address). Addresses whose buckets
// have refilled are forgotten once many are kept, so the table stays bounded.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace gameserver {

class RateLimiter final {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr size_t kKeptAddresses = 100000;

    RateLimiter(double perSecond, double burst) : mPerSecond(perSecond), mBurst(burst < 1 ? 1 : burst) {}

    // Takes one request from the address's bucket; false when it is empty.
    bool allow(const std::string& address, Clock::time_point now);

private:
    struct Bucket {
        double tokens;
        Clock::time_point updated;
    };

    double refilled(const Bucket& bucket, Clock::time_point now) const;
    void forgetFullBuckets(Clock::time_point now);

    const double mPerSecond;
    const double mBurst;
    std::mutex mMutex;
    std::unordered_map<std::string, Bucket> mBuckets;
};

} // namespace gameserver

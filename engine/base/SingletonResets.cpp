#include "engine/base/SingletonResets.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<SingletonResets::Reset> resets;
    // Counts every add(), so a round of resets can tell whether it brought a state back.
    uint64_t arrivals = 0;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// A round that keeps bringing states back would be a reset that rebuilds itself.
constexpr int kMaxRounds = 4;

} // namespace

void SingletonResets::add(Reset reset) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    ++r.arrivals;
    if (std::find(r.resets.begin(), r.resets.end(), reset) == r.resets.end()) r.resets.push_back(reset);
}

void SingletonResets::resetAll() {
    Registry& r = registry();
    for (int round = 0; round < kMaxRounds; ++round) {
        std::vector<Reset> resets;
        uint64_t arrivalsBefore = 0;
        {
            std::lock_guard lock(r.mutex);
            resets = r.resets;
            arrivalsBefore = r.arrivals;
        }
        for (Reset reset : resets) reset();
        std::lock_guard lock(r.mutex);
        if (r.arrivals == arrivalsBefore) return;
    }
}

} // namespace engine

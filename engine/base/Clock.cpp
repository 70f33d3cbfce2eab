/*
 * Answers now() from sFixed while it holds a value and from the system clock otherwise;
 * localTime() builds on now(), so it follows a fixed instant too.
 */
#include "engine/base/Clock.h"

#include <ctime>

namespace engine {

std::optional<int64_t> Clock::sFixed;

int64_t Clock::now() {
    if (sFixed) return *sFixed;
    return static_cast<int64_t>(std::time(nullptr));
}

bool Clock::localTime(std::tm& out) {
    time_t t = static_cast<time_t>(now());
    return localtime_r(&t, &out) != nullptr;
}

void Clock::setFixed(int64_t secondsSince1970) { sFixed = secondsSince1970; }

// Called on the running system clock, this also stops it at the moved instant.
void Clock::advance(int64_t seconds) { sFixed = now() + seconds; }

void Clock::useSystemClock() { sFixed.reset(); }

bool Clock::isFixed() { return sFixed.has_value(); }

} // namespace engine

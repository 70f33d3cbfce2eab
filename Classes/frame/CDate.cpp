/*
 * Takes the time from the engine clock and holds it as signed 32-bit seconds.
 */
#include "frame/CDate.h"

#include <ctime>

#include "engine/base/Clock.h"

CDate::CDate() : mSeconds(static_cast<int32_t>(secondFrom1970())) {}

CDate::CDate(unsigned seconds) : mSeconds(static_cast<int32_t>(seconds)) {}

unsigned CDate::secondFrom1970() {
    int64_t now = engine::Clock::now();
    return now < 0 ? 0 : static_cast<unsigned>(now);
}

unsigned CDate::dayCountFrom1970() {
    std::tm local{};
    if (!engine::Clock::localTime(local)) return 0;
    // tm_year counts from 1900 and tm_yday from 0, so 1 January 1970 gives 70 * 365 + 0 = 25550.
    return static_cast<unsigned>(local.tm_year * 365 + local.tm_yday);
}

unsigned CDate::second() const { return mSeconds > 0 ? static_cast<unsigned>(mSeconds) : 0; }

// The one source of "now" for the engine and the game, so that tests can set the time.
//
// By default it reads the system clock. Tests (and the scripted player) fix it to a chosen instant
// and move it by hand; while fixed, nothing in the process sees the real time.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

namespace engine {

class Clock final {
public:
    // Seconds since 1970-01-01 UTC (negative only if the system clock says so).
    static int64_t now();
    // Local calendar time of `now()`; false when it cannot be computed.
    static bool localTime(std::tm& out);

    static void setFixed(int64_t secondsSince1970);
    static void advance(int64_t seconds);
    static void useSystemClock();
    static bool isFixed();

private:
    static std::optional<int64_t> sFixed;
};

} // namespace engine

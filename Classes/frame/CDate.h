// Points in time and durations in whole seconds, read from the engine clock so tests can set "now".
#pragma once

#include <cstdint>

class CDate final {
public:
    // Now.
    CDate();
    explicit CDate(unsigned seconds);

    // Seconds since 1970 by the device clock; 0 when the clock reports a time before 1970.
    static unsigned secondFrom1970();
    // A number for today's local calendar day: (year - 1900) * 365 + day of the year. It steps by 1
    // from day to day within a year and ignores leap days, so 31 December of a leap year and the
    // next 1 January share a number. 0 when the local time cannot be computed.
    static unsigned dayCountFrom1970();

    // The held seconds, 0 when they are negative; then the same truncated to larger units.
    unsigned second() const;
    unsigned minute() const { return second() / 60; }
    unsigned hour() const { return minute() / 60; }
    unsigned day() const { return hour() / 24; }

private:
    int32_t mSeconds;
};

/*
 * Converts between seconds since 1970 and UTC text, using the calendar types of std::chrono.
 * Formatting writes one fixed form; parsing also takes shorter forms and plain numbers, and
 * answers nullopt for text it cannot read.
 */
#include "TimeText.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace gameserver {

namespace {

bool readNumber(std::string_view text, int& value) {
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be used up, so "1x" is no number.
    return failed == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string TimeText::format(int64_t secondsSince1970) {
    using namespace std::chrono;
    const sys_seconds moment{seconds(secondsSince1970)};
    // Rounds down, not towards zero, so moments before 1970 keep a time of day from 0 up: -1 gives
    // 1969-12-31T23:59:59Z.
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{moment - day};
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<int64_t> TimeText::parse(std::string_view text) {
    using namespace std::chrono;
    int64_t plain = 0;
    // Tried first. "2027-01-03" stops at its first dash and falls through to the date forms, while
    // "20270103" is taken as seconds.
    if (const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), plain);
        failed == std::errc() && end == text.data() + text.size()) {
        return plain;
    }
    if (!text.empty() && text.back() == 'Z') text.remove_suffix(1);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const bool dateOnly = text.size() == 10;
    // The length is settled before any character is indexed: 10 for a date, 19 with a time.
    // Without this the fixed positions below could lie past the end.
    if (!dateOnly && text.size() != 19) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || !readNumber(text.substr(0, 4), y) || !readNumber(text.substr(5, 2), mo) ||
        !readNumber(text.substr(8, 2), d)) {
        return std::nullopt;
    }
    if (!dateOnly && ((text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':' ||
                      !readNumber(text.substr(11, 2), h) || !readNumber(text.substr(14, 2), mi) ||
                      !readNumber(text.substr(17, 2), s) || h > 23 || mi > 59 || s > 59)) {
        return std::nullopt;
    }
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // Refuses days the month lacks, such as 2027-02-29, which the conversion to sys_days would
    // turn into 1 March.
    if (!date.ok()) return std::nullopt;
    // A date alone leaves the time at midnight. 2027-01-03 22:10:00 is 20821 days and 79800
    // seconds, so 1799014200.
    const sys_seconds moment = sys_days(date) + hours(h) + minutes(mi) + seconds(s);
    return moment.time_since_epoch().count();
}

} // namespace gameserver

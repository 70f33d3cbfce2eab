// Moments as support reads and types them: UTC, "2027-01-03T22:10:00Z".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

class TimeText final {
public:
    TimeText() = delete;

    static std::string format(int64_t secondsSince1970);
    // "2027-01-03", "2027-01-03T22:10:00Z" (or with a space for the "T", the "Z" left out) or a
    // number of seconds since 1970; always UTC.
    static std::optional<int64_t> parse(std::string_view text);
};

} // namespace gameserver

// A report the game sent of a save record it could not read.
#pragma once

#include <cstdint>
#include <string>

namespace gameserver {

struct ErrorRecord {
    int64_t id = 0;
    std::string supportId;
    std::string errorType;
    std::string value;
    int64_t reportedAt = 0;
};

} // namespace gameserver

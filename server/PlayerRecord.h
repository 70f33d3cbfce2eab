// A player as support sees it. The user id is not among it: it never leaves the database, where
// only its digest is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gameserver {

struct PlayerRecord {
    std::string supportId;
    int64_t createdAt = 0;
    std::optional<int64_t> lastLoginAt;
    std::optional<int64_t> lastCheckAt;
    int64_t logins = 0;
    int64_t checks = 0;
    std::string info;
    std::string version;
    std::string device;
    std::string system;
    int64_t giftsToCome = 0;
};

} // namespace gameserver

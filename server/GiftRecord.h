// A gift as support sees it: whose, how many gems, why, when granted, whether the player's last
// check listed it, and when the game confirmed it (none while it is still to come).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gameserver {

struct GiftRecord {
    int64_t id = 0;
    std::string supportId;
    int64_t gems = 0;
    std::string note;
    int64_t grantedAt = 0;
    bool listed = false;
    std::optional<int64_t> deliveredAt;
};

} // namespace gameserver

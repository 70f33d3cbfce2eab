// What a login tells of the player: the user id the game made once per installation, its story
// progress and the host's names, and when it came.
#pragma once

#include <cstdint>
#include <string>

namespace gameserver {

struct PlayerVisit {
    std::string userId;
    std::string info;
    std::string version;
    std::string device;
    std::string system;
    int64_t at = 0;
};

} // namespace gameserver

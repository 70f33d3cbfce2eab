// A gift as a check lists it to the game and a report delivers it.
#pragma once

#include <cstdint>

namespace gameserver {

struct ListedGift {
    int64_t id = 0;
    int64_t gems = 0;

    bool operator==(const ListedGift&) const = default;
};

} // namespace gameserver

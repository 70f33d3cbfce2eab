// The hash every request carries: the SHA-1 of its user id followed by the shared salt, as 40
// lowercase hexadecimal digits. It proves only that the sender knows the salt the game ships with.
#pragma once

#include <string>
#include <string_view>

#include "ServerSalt.h"

namespace gameserver {

class RequestSignature final {
public:
    RequestSignature() = delete;

    static std::string hashFor(std::string_view userId, const ServerSalt& salt);
    // Compared in constant time, so the reply's timing tells nothing of how much of a guess was right.
    static bool matches(std::string_view userId, std::string_view hash, const ServerSalt& salt);
};

} // namespace gameserver

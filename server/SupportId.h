// The support id the player reads to support on the phone or types into a mail: eight characters
// of digits and capital letters, without those that look alike (0/O, 1/l/I), written as two
// groups of four ("K7PX-M3QD").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

class SupportId final {
public:
    static constexpr std::string_view kAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    static constexpr size_t kCharacters = 8;

    SupportId() = delete;

    // A new random id from the system's secure generator.
    static std::string make();
    // An id as support staff type it: small letters, spaces or the dash left out are taken as the
    // id written as the game shows it; nullopt when it cannot be an id at all.
    static std::optional<std::string> normalise(std::string_view typed);
};

} // namespace gameserver

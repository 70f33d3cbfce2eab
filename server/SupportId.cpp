/*
 * Makes support ids from random bytes and brings typed ones to the same form. Both ways end in the
 * same grouping step, so a normalised id matches the made one character for character.
 */
#include "SupportId.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace gameserver {

namespace {

std::string grouped(std::string_view characters) {
    return std::string(characters.substr(0, 4)) + "-" + std::string(characters.substr(4));
}

} // namespace

std::string SupportId::make() {
    static_assert(kAlphabet.size() == 32, "a byte maps onto the alphabet without bias");
    std::array<unsigned char, kCharacters> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the system's random generator failed");
    }
    std::string characters;
    // The 256 byte values split evenly over 32 characters, eight to each, so the remainder favours
    // none.
    for (unsigned char byte : bytes) characters += kAlphabet[byte % kAlphabet.size()];
    return grouped(characters);
}

std::optional<std::string> SupportId::normalise(std::string_view typed) {
    std::string characters;
    for (char c : typed) {
        if (c == '-' || c == ' ') continue;
        // Raised before the lookup, as the alphabet has no small letters: "k7px m3qd" ends as
        // "K7PX-M3QD".
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (kAlphabet.find(c) == std::string_view::npos) return std::nullopt;
        characters += c;
    }
    // Counted after dashes and spaces are dropped, so their number and place do not matter.
    if (characters.size() != kCharacters) return std::nullopt;
    return grouped(characters);
}

} // namespace gameserver

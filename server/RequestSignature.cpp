/*
 * Computes the expected hash from the user id and salt, and checks a request's hash by computing
 * it anew and comparing.
 */
#include "RequestSignature.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

namespace gameserver {

std::string RequestSignature::hashFor(std::string_view userId, const ServerSalt& salt) {
    std::string text(userId);
    text += salt.text();
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * SHA_DIGEST_LENGTH);
    for (unsigned char byte : digest) {
        // High half first: the byte 0xA7 gives "a7", and 20 bytes give 40 digits.
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0x0F];
    }
    return hex;
}

bool RequestSignature::matches(std::string_view userId, std::string_view hash, const ServerSalt& salt) {
    const std::string expected = hashFor(userId, salt);
    // The comparison reads that many bytes from both, so a shorter hash must stop here.
    if (hash.size() != expected.size()) return false;
    return CRYPTO_memcmp(expected.data(), hash.data(), expected.size()) == 0;
}

} // namespace gameserver

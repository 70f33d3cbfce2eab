// Request bodies as the game writes them: the request's own fields, then user_id, hash,
// application, version, device and system, joined by "&", with only "&", "=", "+", "%" and control
// bytes written as %XX. Written here independently of the game's client, so that the server's
// tests do not take the client's word for its own format.
#pragma once

#include <openssl/sha.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace server_test {

using Fields = std::vector<std::pair<std::string, std::string>>;

inline std::string sha1Hex(const std::string& text) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    for (unsigned char byte : digest) {
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        hex += pair;
    }
    return hex;
}

inline std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '&' || c == '=' || c == '+' || c == '%') {
            char code[4];
            std::snprintf(code, sizeof(code), "%%%02X", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

// The six fields every request carries, signed with `salt`.
inline Fields defaultFields(const std::string& userId, const std::string& salt) {
    return {{"user_id", userId},     {"hash", sha1Hex(userId + salt)}, {"application", "トロメリアA"},
            {"version", "1.0.0"},    {"device", "Desktop"},            {"system", "Linux"}};
}

inline std::string joined(const Fields& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        body += escaped(key) + "=" + escaped(value);
    }
    return body;
}

inline std::string gameBody(Fields own, const std::string& userId, const std::string& salt) {
    for (auto& field : defaultFields(userId, salt)) own.push_back(std::move(field));
    return joined(own);
}

} // namespace server_test

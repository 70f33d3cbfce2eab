/*
 * Makes a salt from the build's value or from a file's first line. The file's text goes through
 * fromText() and its shape check, while the length of the built-in value is checked when
 * compiling.
 */
#include "ServerSalt.h"

#include <algorithm>
#include <fstream>

namespace gameserver {

namespace {

// Compares character ranges, so the answer does not depend on the locale as std::isalnum would.
bool isSaltShaped(std::string_view text) {
    return text.size() == ServerSalt::kLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

static_assert(std::string_view(TROMELIA_SERVER_SALT).size() == ServerSalt::kLength,
              "the server salt is 15 ASCII letters and digits");

} // namespace

ServerSalt ServerSalt::builtIn() { return ServerSalt(TROMELIA_SERVER_SALT); }

std::optional<ServerSalt> ServerSalt::fromText(std::string_view text) {
    if (!isSaltShaped(text)) return std::nullopt;
    return ServerSalt(std::string(text));
}

std::optional<ServerSalt> ServerSalt::fromFile(const std::string& path, std::string& error) {
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line)) {
        error = "the salt file " + path + " cannot be read";
        return std::nullopt;
    }
    // getline keeps the '\r' of a Windows line end; with it, a good salt would count 16 characters
    // and be refused.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::optional<ServerSalt> salt = fromText(line);
    // The content itself is never repeated in the message.
    if (!salt) error = "the salt file " + path + " does not hold 15 ASCII letters and digits on its first line";
    return salt;
}

} // namespace gameserver

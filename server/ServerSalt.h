// The salt the game and the server share for the request hash: 15 ASCII letters and digits. The
// server takes the value the game was built with, or one read from a file kept beside the
// server's settings, so that an operator can change it without a rebuild. It is never printed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

class ServerSalt final {
public:
    static constexpr size_t kLength = 15;

    // The value of the build setting the game shares.
    static ServerSalt builtIn();
    // nullopt unless `text` is 15 ASCII letters and digits.
    static std::optional<ServerSalt> fromText(std::string_view text);
    // The file's first line; nullopt with `error` set when it cannot be read or is not a salt.
    static std::optional<ServerSalt> fromFile(const std::string& path, std::string& error);

    const std::string& text() const { return mText; }

private:
    explicit ServerSalt(std::string text) : mText(std::move(text)) {}

    std::string mText;
};

} // namespace gameserver

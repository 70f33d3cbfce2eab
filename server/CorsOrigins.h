// The web pages whose scripts may call the endpoints from a browser: the game built for the
// browser is served from a page of its own, and the browser lets that page read the server's
// replies only when they name its origin. None by default: a browser page elsewhere then cannot
// use a player's server, while the game itself, which is no browser, is unaffected.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

class CorsOrigins final {
public:
    CorsOrigins() = default;
    explicit CorsOrigins(std::vector<std::string> origins) : mOrigins(std::move(origins)) {}

    // An origin as a browser sends it: http:// or https://, the host in small letters and an
    // optional port, nothing after (no path, no trailing slash). A browser's Origin header is
    // compared with the configured ones exactly, so any other spelling would never match.
    static bool isOrigin(std::string_view text);

    bool allows(std::string_view origin) const;

private:
    std::vector<std::string> mOrigins;
};

} // namespace gameserver

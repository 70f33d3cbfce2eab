// Where the game server is: the address the build was made for, or the one a run was told to use
// instead (the desktop's --server, tests' loopback peers).
#pragma once

#include <string>

class CServerSettings final {
public:
    CServerSettings() = delete;

    // The base address requests go to, without a trailing "/".
    static std::string serverUrl();
    // Replaces the built-in address for this run; "" goes back to it.
    static void setServerUrlOverride(const std::string& url);
};

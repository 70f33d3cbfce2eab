#include "server/CServerSettings.h"

namespace {
std::string& overrideSlot() {
    static std::string url;
    return url;
}
} // namespace

std::string CServerSettings::serverUrl() {
    std::string url = overrideSlot();
    if (url.empty()) url = TROMELIA_SERVER_URL;
    // The paths begin with "/"; a base written with a trailing one would double it.
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

void CServerSettings::setServerUrlOverride(const std::string& url) { overrideSlot() = url; }

#include "server/CServerSettings.h"

#include "engine/base/SingletonResets.h"

namespace {
std::string& overrideSlot() {
    static std::string url;
    static const engine::SingletonResets::Entry entry([] { overrideSlot().clear(); });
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

#include "CorsOrigins.h"

#include <algorithm>

namespace gameserver {

bool CorsOrigins::isOrigin(std::string_view text) {
    std::string_view host;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (text.substr(0, scheme.size()) == scheme) host = text.substr(scheme.size());
    }
    if (host.empty() || host.back() == ':') return false;
    return std::none_of(host.begin(), host.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte >= 0x7F || (c >= 'A' && c <= 'Z') || std::string_view("/?#@\\").find(c) != std::string_view::npos;
    });
}

bool CorsOrigins::allows(std::string_view origin) const {
    return !origin.empty() && std::find(mOrigins.begin(), mOrigins.end(), origin) != mOrigins.end();
}

} // namespace gameserver

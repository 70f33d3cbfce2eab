/*
 * Splits a listen address into host and port and writes it back, with brackets around a host that
 * contains a colon.
 */
#include "ListenAddress.h"

#include <charconv>

namespace gameserver {

std::optional<ListenAddress> ListenAddress::parse(std::string_view text) {
    // The last colon separates the port, so "[::1]:8642" gives "[::1]" and "8642".
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string_view host = text.substr(0, colon);
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') return std::nullopt;
        host = host.substr(1, host.size() - 2);
    }
    const std::string_view portText = text.substr(colon + 1);
    int port = -1;
    const auto [end, failed] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // The number must use up the whole text: "80x" and an empty port are refused, while 0 passes.
    if (failed != std::errc() || end != portText.data() + portText.size() || port < 0 || port > 65535) {
        return std::nullopt;
    }
    return ListenAddress{std::string(host), port};
}

std::string ListenAddress::describe() const {
    const bool ipv6 = host.find(':') != std::string::npos;
    return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

} // namespace gameserver

// The address `serve` listens on: "HOST:PORT", an IPv6 host in brackets ("[::1]:8642").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

struct ListenAddress {
    std::string host;
    int port = 0;

    static std::optional<ListenAddress> parse(std::string_view text);
    std::string describe() const;
};

} // namespace gameserver

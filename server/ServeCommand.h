// `serve`: the store opened, the HTTP server bound and run until SIGINT or SIGTERM. The first line
// on standard output says where it serves (the port bound, for --listen HOST:0) and on what.
#pragma once

#include "CommandArguments.h"

namespace gameserver {

class ServeCommand final {
public:
    static const std::vector<std::string>& options();
    static const std::vector<std::string>& repeatableOptions();
    // The exit status: 0 after a stop by signal, 1 when it could not serve, 2 for bad options.
    static int run(const CommandArguments& arguments);
};

} // namespace gameserver

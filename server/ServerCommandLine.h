// The program's command line: `tromelia-server SUBCOMMAND [--option value ...]`.
//
//   serve   --db DB --listen HOST:PORT [--tls-cert FILE --tls-key FILE] [--salt-file FILE]
//           [--threads N] [--connections N] [--rate R] [--burst B] [--cors-origin ORIGIN ...]
//   grant   --db DB --support-id ID --gems N [--note TEXT]
//   gifts   --db DB [--support-id ID]
//   players --db DB [--support-id ID]
//   errors  --db DB [--since TIME]
#pragma once

#include <iostream>
#include <string>
#include <vector>

namespace gameserver {

class ServerCommandLine final {
public:
    ServerCommandLine() = delete;

    // The exit status: 0 done, 1 refused or failed, 2 a usage error.
    static int run(const std::vector<std::string>& words, std::ostream& out = std::cout,
                   std::ostream& errors = std::cerr);
    static std::string usage();

private:
    static int runSupportTool(const std::string& command, const std::vector<std::string>& words, std::ostream& out,
                              std::ostream& errors);
};

} // namespace gameserver

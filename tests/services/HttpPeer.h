// Runs http_peer.py on 127.0.0.1 for the length of a test suite. The peer prints its port first.
#pragma once

#include <cstdlib>
#include <string>

#include "../support/PeerProcess.h"

namespace testing_support {

class HttpPeer final {
public:
    HttpPeer() : mProcess("tests/services/http_peer.py", {}) { mPort = std::atoi(mProcess.readLine().c_str()); }

    // 0 when the peer did not start.
    int port() const { return mPort; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }

private:
    PeerProcess mProcess;
    int mPort = 0;
};

} // namespace testing_support

// How the server listens: address, TLS, worker threads, the rate limit per client address and
// the browser pages it answers.
#pragma once

#include <string>
#include <vector>

namespace gameserver {

struct HttpOptions {
    std::string host = "127.0.0.1";
    int port = 8642;
    // Both or neither: HTTPS with this certificate chain and key (PEM files).
    std::string tlsCertificate;
    std::string tlsKey;
    // Each open connection holds one while it is served, kept-alive ones included: so an idle
    // connection is closed after a few seconds, and each serves a bounded number of requests.
    int threads = 64;
    int keepAliveSeconds = 2;
    int keepAliveRequests = 100;
    double requestsPerSecond = 10;
    double burst = 30;
    // The browser pages allowed to call the endpoints (see CorsOrigins); none by default.
    std::vector<std::string> corsOrigins;
};

} // namespace gameserver

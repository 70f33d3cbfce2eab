// The HTTP side of the server: the four endpoints behind the checks every request passes first
// (the method, the rate limit per client address, the body's size), a small JSON body on every
// refusal, and the headers that let the configured browser pages call it. Runs on the HTTP
// library's thread pool; the endpoints share nothing but the store.
#pragma once

#include <memory>
#include <string>

#include "CorsOrigins.h"
#include "GameEndpoints.h"
#include "HttpOptions.h"
#include "ListenBacklog.h"
#include "RateLimiter.h"

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace gameserver {

class GameHttpServer final {
public:
    GameHttpServer(const GameEndpoints& endpoints, const HttpOptions& options);
    ~GameHttpServer();

    // False when the certificate or key could not be loaded.
    bool isValid() const;
    // The port bound (the one asked for, or a free one for port 0); -1 when it cannot be bound.
    int bind();
    // Serves until stop(); false when it could not.
    bool run();
    void stop();

private:
    void route();
    // The browser's question before a call from a page of another origin.
    void answerPreflight(const httplib::Request& request, httplib::Response& response) const;

    const GameEndpoints& mEndpoints;
    const HttpOptions mOptions;
    RateLimiter mRateLimiter;
    const CorsOrigins mCorsOrigins;
    std::unique_ptr<httplib::Server> mServer;
    ListenBacklog mBacklog;
};

} // namespace gameserver

#include "GameHttpServer.h"

#include <httplib.h>

#include "ApiError.h"
#include "SignedRequest.h"
#include "WorkerQueue.h"

namespace gameserver {

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

void refuse(httplib::Response& response, const ApiError& error) {
    response.status = error.status();
    response.set_content(error.body(), kJson);
}

std::unique_ptr<httplib::Server> makeServer(const HttpOptions& options) {
    if (options.tlsCertificate.empty()) return std::make_unique<httplib::Server>();
    return std::make_unique<httplib::SSLServer>(options.tlsCertificate.c_str(), options.tlsKey.c_str());
}

} // namespace

GameHttpServer::GameHttpServer(const GameEndpoints& endpoints, const HttpOptions& options)
    : mEndpoints(endpoints), mOptions(options), mRateLimiter(options.requestsPerSecond, options.burst),
      mCorsOrigins(options.corsOrigins), mServer(makeServer(options)), mBacklog(*mServer) {
    route();
}

GameHttpServer::~GameHttpServer() = default;

bool GameHttpServer::isValid() const { return mServer->is_valid(); }

void GameHttpServer::route() {
    const size_t threads = static_cast<size_t>(mOptions.threads < 1 ? 1 : mOptions.threads);
    mServer->new_task_queue = [threads] { return new WorkerQueue(threads); };
    // A reply goes out whole at once, not held back waiting for the client's acknowledgement.
    mServer->set_tcp_nodelay(true);
    mServer->set_keep_alive_timeout(mOptions.keepAliveSeconds);
    mServer->set_keep_alive_max_count(static_cast<size_t>(mOptions.keepAliveRequests));
    mServer->set_payload_max_length(SignedRequest::kBodyLimit);
    // Before the body is read: a refused client costs no more than its headers.
    mServer->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (!mRateLimiter.allow(request.remote_addr, RateLimiter::Clock::now())) {
            response.set_header("Retry-After", "1");
            refuse(response, ApiError::forStatus(429));
            return httplib::Server::HandlerResponse::Handled;
        }
        if (request.method == "OPTIONS" && request.has_header("Origin") && GameEndpoints::isEndpoint(request.path)) {
            answerPreflight(request, response);
            return httplib::Server::HandlerResponse::Handled;
        }
        if (request.method != "POST") {
            refuse(response, ApiError::forStatus(GameEndpoints::isEndpoint(request.path) ? 405 : 404));
            if (GameEndpoints::isEndpoint(request.path)) response.set_header("Allow", "POST");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    const auto post = [this](const httplib::Request& request, httplib::Response& response) {
        const EndpointReply reply = mEndpoints.handle(request.path, request.body);
        response.status = reply.status;
        response.set_content(reply.body, kJson);
    };
    for (const char* path : {GameEndpoints::kLoginPath, GameEndpoints::kCheckEventPath,
                             GameEndpoints::kReportEventPath, GameEndpoints::kReportErrorPath}) {
        mServer->Post(path, post);
    }
    // What the library refuses by itself (an unknown path, a body over the limit) gets the same
    // kind of body as the endpoints' refusals.
    mServer->set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& response) {
            if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            refuse(response, ApiError::forStatus(response.status));
            return httplib::Server::HandlerResponse::Handled;
        }));
    // Refusals too, so that a browser page can read why it was refused.
    mServer->set_post_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        const std::string origin = request.get_header_value("Origin");
        if (!mCorsOrigins.allows(origin)) return;
        response.set_header("Access-Control-Allow-Origin", origin);
        response.set_header("Vary", "Origin");
    });
    mServer->set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        refuse(response, ApiError::forStatus(500));
    });
}

void GameHttpServer::answerPreflight(const httplib::Request& request, httplib::Response& response) const {
    if (!mCorsOrigins.allows(request.get_header_value("Origin"))) {
        refuse(response, ApiError::originNotAllowed());
        return;
    }
    // The game's requests are form posts: no other method or header to allow.
    response.status = 204;
    response.set_header("Access-Control-Allow-Methods", "POST");
    response.set_header("Access-Control-Allow-Headers", "Content-Type");
    response.set_header("Access-Control-Max-Age", "600");
}

int GameHttpServer::bind() {
    const int port = mOptions.port == 0 ? mServer->bind_to_any_port(mOptions.host)
                                        : (mServer->bind_to_port(mOptions.host, mOptions.port) ? mOptions.port : -1);
    if (port > 0) mBacklog.widen();
    return port;
}

bool GameHttpServer::run() { return mServer->listen_after_bind(); }

void GameHttpServer::stop() { mServer->stop(); }

} // namespace gameserver

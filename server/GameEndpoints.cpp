#include "GameEndpoints.h"

#include <algorithm>
#include <cstdio>
#include <vector>
#include <variant>

#include <nlohmann/json.hpp>

#include "ApiError.h"
#include "StorageUnavailable.h"

namespace gameserver {

namespace {

constexpr const char* kAddGemEvent = "add_gem";

EndpointReply refusal(const ApiError& error) { return {error.status(), error.body()}; }

EndpointReply json(const nlohmann::json& body) { return {200, body.dump()}; }

// The first line of a database's message: its detail lines may quote the values of a row.
std::string firstLine(const char* message) {
    const std::string text = message;
    return text.substr(0, text.find('\n'));
}

} // namespace

GameEndpoints::GameEndpoints(GameStore& store, ServerSalt salt, Clock clock)
    : mStore(store), mSalt(std::move(salt)), mClock(std::move(clock)) {}

bool GameEndpoints::isEndpoint(std::string_view path) {
    return path == kLoginPath || path == kCheckEventPath || path == kReportEventPath || path == kReportErrorPath;
}

EndpointReply GameEndpoints::handle(std::string_view path, std::string_view body) const {
    struct Route {
        const char* path;
        std::vector<std::string> ownFields;
        EndpointReply (GameEndpoints::*handler)(const SignedRequest&) const;
    };
    static const std::vector<Route> kRoutes{
        {kLoginPath, {"info"}, &GameEndpoints::login},
        {kCheckEventPath, {}, &GameEndpoints::checkEvent},
        {kReportEventPath, {}, &GameEndpoints::reportEvent},
        {kReportErrorPath, {"error_type", "value"}, &GameEndpoints::reportError},
    };
    const auto route = std::find_if(kRoutes.begin(), kRoutes.end(), [path](const Route& r) { return path == r.path; });
    if (route == kRoutes.end()) return refusal(ApiError::forStatus(404));
    const auto handler = route->handler;
    const std::vector<std::string>& ownFields = route->ownFields;
    auto request = SignedRequest::read(body, ownFields, mSalt);
    if (const auto* error = std::get_if<ApiError>(&request)) return refusal(*error);
    try {
        return (this->*handler)(std::get<SignedRequest>(request));
    } catch (const StorageUnavailable& failure) {
        std::fprintf(stderr, "tromelia-server: %.*s: %s\n", static_cast<int>(path.size()), path.data(),
                     firstLine(failure.what()).c_str());
        return refusal(ApiError::storageUnavailable());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tromelia-server: %.*s: %s\n", static_cast<int>(path.size()), path.data(),
                     firstLine(failure.what()).c_str());
        return refusal(ApiError::storageFailed());
    }
}

EndpointReply GameEndpoints::login(const SignedRequest& request) const {
    const PlayerVisit visit{request.userId(),           request.field("info"),   request.field("version"),
                            request.field("device"),     request.field("system"), mClock()};
    return json({{"support_id", mStore.login(visit)}});
}

EndpointReply GameEndpoints::checkEvent(const SignedRequest& request) const {
    const auto gifts = mStore.checkGifts(request.userId(), mClock());
    if (!gifts) return refusal(ApiError::unknownPlayer());
    nlohmann::json events = nlohmann::json::array();
    for (const ListedGift& gift : *gifts) events.push_back({{"event", kAddGemEvent}, {"value", gift.gems}});
    return json(events);
}

EndpointReply GameEndpoints::reportEvent(const SignedRequest& request) const {
    const auto delivered = mStore.deliverListed(request.userId(), mClock());
    if (!delivered) return refusal(ApiError::unknownPlayer());
    return json({{"delivered", delivered->size()}});
}

EndpointReply GameEndpoints::reportError(const SignedRequest& request) const {
    mStore.storeError(request.userId(), request.field("error_type"), request.field("value"), mClock());
    return json({{"stored", true}});
}

} // namespace gameserver

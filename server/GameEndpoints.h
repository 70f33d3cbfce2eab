// The four requests of the game, each read and checked (SignedRequest), answered by one store
// operation and written as JSON. Knows nothing of HTTP beyond the status it answers with, so the
// protocol can be tested without a socket.
//
//   /main/login          {"support_id": "K7PX-M3QD"}
//   /main/check/event    [{"event": "add_gem", "value": 5}, ...], the gifts to come
//   /main/report/event   {"delivered": N}, the gifts the report delivered
//   /main/report/error   {"stored": true}
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "EndpointReply.h"
#include "GameStore.h"
#include "ServerSalt.h"
#include "SignedRequest.h"

namespace gameserver {

class GameEndpoints final {
public:
    // Seconds since 1970, UTC.
    using Clock = std::function<int64_t()>;

    static constexpr const char* kLoginPath = "/main/login";
    static constexpr const char* kCheckEventPath = "/main/check/event";
    static constexpr const char* kReportEventPath = "/main/report/event";
    static constexpr const char* kReportErrorPath = "/main/report/error";

    GameEndpoints(GameStore& store, ServerSalt salt, Clock clock);

    static bool isEndpoint(std::string_view path);
    // The reply to a POST of `body` to `path`; a refused request changes nothing.
    EndpointReply handle(std::string_view path, std::string_view body) const;

private:
    EndpointReply login(const SignedRequest& request) const;
    EndpointReply checkEvent(const SignedRequest& request) const;
    EndpointReply reportEvent(const SignedRequest& request) const;
    EndpointReply reportError(const SignedRequest& request) const;

    GameStore& mStore;
    const ServerSalt mSalt;
    const Clock mClock;
};

} // namespace gameserver

// The game's only network client: one signed form POST at a time to the game server, its reply
// parsed as JSON and handed to the caller's callback on the main thread.
//
// Every request carries the installation's user id, its salted SHA-1 hash and the application,
// version, device and system names after its own fields. A request made while another is in
// flight is dropped without a callback, so callers chain the next request from the previous
// callback. Failures (no connection, a timeout, a status other than 2xx, a body that is not JSON)
// reach the callback as false with a null value; nothing is retried.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"

namespace engine {
struct HttpResponse;
}

class CPaltoServerManager final : public engine::Ref {
public:
    // The caller binds its own object into the callback.
    using Callback = std::function<void(bool success, const nlohmann::json& reply)>;
    // Form fields in the order they are sent.
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* kLoginPath = "/main/login";
    static constexpr const char* kCheckEventPath = "/main/check/event";
    static constexpr const char* kReportEventPath = "/main/report/event";
    static constexpr const char* kReportErrorPath = "/main/report/error";
    // The stored setting that keeps the installation's user id.
    static constexpr const char* kUUIDKey = "UUID";

    static CPaltoServerManager* create();

    void login(Callback callback, const std::string& info);
    void checkEvent(Callback callback);
    void reportEvent(Callback callback);
    void reportError(const std::string& errorType, const std::string& value, Callback callback);
    // Sends `fields` and the default fields to `path` on the server, unless a request is in flight.
    void sendRequest(const std::string& path, Fields fields, Callback callback);

    bool isBusy() const { return mBusy; }
    // The request in flight still ends (and clears the busy flag) but calls nobody. For an owner
    // that goes away before its reply arrives.
    void dropCallback() { mCallback = nullptr; }

    // The installation's user id, made through the host the first time and kept in the stored
    // settings from then on.
    static std::string getUUID();
    // 40 lowercase hexadecimal digits.
    static std::string sha1(const std::string& text);
    static void setDefaultParameterToDictionary(Fields& fields);
    // key=value pairs joined by "&". Only the bytes that would change the form's structure ("&",
    // "=", "+", "%") and control bytes are percent-encoded; everything else, UTF-8 included, goes
    // as it is.
    static std::string createQueryWithDictionary(const Fields& fields);
    // The built-in server address, or the host's override when one is set.
    static std::string serverUrl();

private:
    CPaltoServerManager() = default;

    void onResponse(const engine::HttpResponse& response);

    Callback mCallback;
    bool mBusy = false;
};

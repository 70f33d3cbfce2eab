#include "ApiError.h"

#include <nlohmann/json.hpp>

namespace gameserver {

ApiError ApiError::forStatus(int status) {
    switch (status) {
    case 404: return {404, "not_found"};
    case 405: return {405, "method_not_allowed"};
    case 413: return {413, "body_too_large"};
    case 414: return {414, "uri_too_long"};
    case 429: return {429, "rate_limited"};
    default: return {status, status < 500 ? "bad_request" : "server_error"};
    }
}

std::string ApiError::body() const {
    nlohmann::json body{{"error", mCode}};
    if (!mField.empty()) body["field"] = mField;
    return body.dump();
}

} // namespace gameserver

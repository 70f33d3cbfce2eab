// A request body read and checked before any handler sees it: a well-formed form, every field it
// needs present once, each within its limit and clean UTF-8, and a hash that matches its user id.
// Fields the request does not need are ignored; their order does not matter.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ApiError.h"
#include "ServerSalt.h"

namespace gameserver {

class SignedRequest final {
public:
    static constexpr size_t kBodyLimit = 64 * 1024;
    static constexpr size_t kUserIdLimit = 64;
    static constexpr size_t kInfoLimit = 256;
    static constexpr size_t kErrorValueLimit = 4 * 1024;
    // Every other field: the names the host gives, the error type.
    static constexpr size_t kFieldLimit = 256;

    // `ownFields` are the request's own, needed besides the six every request carries.
    static std::variant<SignedRequest, ApiError> read(std::string_view body, const std::vector<std::string>& ownFields,
                                                      const ServerSalt& salt);

    // A field the request was read with; "" for any other.
    const std::string& field(const std::string& name) const;
    const std::string& userId() const { return field("user_id"); }

private:
    SignedRequest() = default;

    static size_t limitOf(std::string_view name);

    std::map<std::string, std::string> mFields;
};

} // namespace gameserver

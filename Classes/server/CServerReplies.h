// What the game takes from the server's replies, apart from sending and receiving them: the body
// read as JSON, the support id of a login and the gems of a gift check. Replies come from outside
// the game, so every reading here holds for any bytes at all.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class CServerReplies final {
public:
    static constexpr const char* kSupportIdKey = "support_id";
    static constexpr const char* kEventKey = "event";
    static constexpr const char* kValueKey = "value";
    static constexpr const char* kAddGemEvent = "add_gem";
    // A support id is shown to the player and mailed to support: longer ones are not ids.
    static constexpr size_t kSupportIdLimit = 64;

    CServerReplies() = delete;

    // The body as one JSON value; nullopt when it is not JSON.
    static std::optional<nlohmann::json> parse(const std::string& body);
    // The support id of a login reply: an object's "support_id" when it is a short text of
    // printable ASCII without spaces.
    static std::optional<std::string> supportId(const nlohmann::json& reply);
    // The gems a gift check grants: the "value"s of the "add_gem" events of an array of objects or
    // of one object, each truncated (negative as 0), the sum held at the 32-bit top. Other events,
    // and values that are not numbers, grant nothing.
    static unsigned giftGems(const nlohmann::json& reply);

private:
    static unsigned eventGems(const nlohmann::json& event);
};

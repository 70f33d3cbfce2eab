#include "server/CServerReplies.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "save/CSavedataBase.h"

std::optional<nlohmann::json> CServerReplies::parse(const std::string& body) {
    nlohmann::json reply = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (reply.is_discarded()) return std::nullopt;
    return reply;
}

std::optional<std::string> CServerReplies::supportId(const nlohmann::json& reply) {
    if (!reply.is_object()) return std::nullopt;
    auto found = reply.find(kSupportIdKey);
    if (found == reply.end() || !found->is_string()) return std::nullopt;
    const std::string& id = found->get_ref<const std::string&>();
    if (id.empty() || id.size() > kSupportIdLimit) return std::nullopt;
    if (!std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < '\x7f'; })) return std::nullopt;
    return id;
}

unsigned CServerReplies::giftGems(const nlohmann::json& reply) {
    // An array lists the events; one object is a single event; anything else lists none.
    uint64_t sum = 0;
    if (reply.is_array()) {
        for (const auto& element : reply) sum = std::min<uint64_t>(sum + eventGems(element), std::numeric_limits<unsigned>::max());
    } else if (reply.is_object()) {
        sum = eventGems(reply);
    }
    return static_cast<unsigned>(sum);
}

unsigned CServerReplies::eventGems(const nlohmann::json& event) {
    if (!event.is_object()) return 0;
    auto name = event.find(kEventKey);
    if (name == event.end() || !name->is_string() || name->get_ref<const std::string&>() != kAddGemEvent) return 0;
    // Narrowed as a saved count is: truncated, negative as 0, the 32-bit top for anything larger;
    // a missing value or one that is no number leaves the 0.
    unsigned gems = 0;
    CSavedataBase::loadUint(event, &gems, kValueKey);
    return gems;
}

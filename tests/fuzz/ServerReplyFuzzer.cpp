// Feeds arbitrary bytes to the game as the body of a server reply, read the way the session reads
// a login and a gift check. Beyond "no crash, no sanitizer report": a support id that is taken is a
// short printable text, and a body that is not JSON grants nothing and gives no id.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "server/CServerReplies.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::optional<nlohmann::json> reply = CServerReplies::parse(body);
    if (!reply) return 0;
    if (const std::optional<std::string> id = CServerReplies::supportId(*reply)) {
        check(!id->empty() && id->size() <= CServerReplies::kSupportIdLimit);
        for (char c : *id) check(c > ' ' && c < '\x7f');
    }
    (void)CServerReplies::giftGems(*reply);
    return 0;
}

/*
 * Runs support's subcommands against the store and writes tables or messages to the two streams it
 * was given. Each subcommand checks its options first and leaves with status 1 before a table
 * header or a gift is written. Support ids are brought to their stored form before they reach the
 * store, and texts from players or the command line pass through the escaping helper on their way
 * out.
 */
#include "SupportTools.h"

#include <charconv>
#include <cstdio>

#include "SupportId.h"
#include "TimeText.h"

namespace gameserver {

namespace {

// A text from outside on one line: control characters, the tab and the backslash escaped.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Unsigned, because a plain char may be signed: bytes from 0x80 up, as in UTF-8 text,
        // would then be negative, count as below 0x20 and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        // Doubled, so that a typed backslash followed by "x1b" reads differently from an escaped
        // control byte.
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// The dash keeps the column filled for a player who has not logged in or checked yet.
std::string moment(const std::optional<int64_t>& at) { return at ? TimeText::format(*at) : "-"; }

} // namespace

bool SupportTools::supportIdOption(const CommandArguments& arguments, std::optional<std::string>& supportId) {
    const std::optional<std::string> typed = arguments.get("support-id");
    if (!typed) return true;
    supportId = SupportId::normalise(*typed);
    if (!supportId) mErrors << "tromelia-server: " << printable(*typed) << " is not a support id\n";
    return supportId.has_value();
}

int SupportTools::unknownSupportId(const std::string& supportId) {
    // Written without escaping: the callers pass an id that came out of normalise, so it holds
    // only letters and digits of the alphabet and the dash.
    mErrors << "tromelia-server: no player has the support id " << supportId << "\n";
    return 1;
}

int SupportTools::grant(const CommandArguments& arguments) {
    std::optional<std::string> supportId;
    if (!supportIdOption(arguments, supportId)) return 1;
    const std::string count = arguments.get("gems", "");
    // An absent --support-id passes the check above, so it has to be caught here, before the id is
    // dereferenced below. An empty --gems counts as missing.
    if (!supportId || count.empty()) {
        mErrors << "tromelia-server: grant needs --support-id ID and --gems N\n";
        return 1;
    }
    int64_t gems = 0;
    const auto [end, failed] = std::from_chars(count.data(), count.data() + count.size(), gems);
    // from_chars stops at the first character it cannot use, so the end is compared too: "12x"
    // yields 12 but is refused. A number too large for 64 bits sets the error code, and "+5" fails
    // because no plus sign is accepted.
    if (failed != std::errc() || end != count.data() + count.size() || gems < 1 || gems > GameStore::kGiftGemLimit) {
        mErrors << "tromelia-server: --gems takes a whole number from 1 to " << GameStore::kGiftGemLimit << ", not "
                << printable(count) << "\n";
        return 1;
    }
    const std::optional<int64_t> gift = mStore.grant(*supportId, gems, arguments.get("note", ""), mClock());
    if (!gift) {
        return unknownSupportId(*supportId);
    }
    mOut << "gift " << *gift << ": " << gems << " gems for " << *supportId
         << ", delivered at the player's next login\n";
    return 0;
}

int SupportTools::gifts(const CommandArguments& arguments) {
    std::optional<std::string> supportId;
    if (!supportIdOption(arguments, supportId)) return 1;
    // Asked first because an empty list of gifts does not tell an unknown id from a player without
    // gifts. The latter gets the header alone and status 0.
    if (supportId && mStore.players(supportId).empty()) {
        return unknownSupportId(*supportId);
    }
    mOut << "gift\tsupport_id\tgems\tgranted\tstate\tnote\n";
    for (const GiftRecord& gift : mStore.gifts(supportId)) {
        // A delivery time wins over the listed flag, so a gift with both shows as delivered.
        const std::string state = gift.deliveredAt ? "delivered " + TimeText::format(*gift.deliveredAt)
                                  : gift.listed    ? "listed to the game"
                                                   : "to come";
        mOut << gift.id << '\t' << gift.supportId << '\t' << gift.gems << '\t' << TimeText::format(gift.grantedAt)
             << '\t' << state << '\t' << printable(gift.note) << '\n';
    }
    return 0;
}

int SupportTools::players(const CommandArguments& arguments) {
    std::optional<std::string> supportId;
    if (!supportIdOption(arguments, supportId)) return 1;
    const std::vector<PlayerRecord> players = mStore.players(supportId);
    // Without the option an empty result is no error: the header is printed alone.
    if (supportId && players.empty()) {
        return unknownSupportId(*supportId);
    }
    mOut << "support_id\tcreated\tlast_login\tlast_check\tlogins\tchecks\tgifts_to_come\tinfo\tversion\tdevice\tsystem\n";
    for (const PlayerRecord& player : players) {
        mOut << player.supportId << '\t' << TimeText::format(player.createdAt) << '\t' << moment(player.lastLoginAt)
             << '\t' << moment(player.lastCheckAt) << '\t' << player.logins << '\t' << player.checks << '\t' << player.giftsToCome << '\t'
             << printable(player.info) << '\t' << printable(player.version) << '\t' << printable(player.device)
             << '\t' << printable(player.system) << '\n';
    }
    return 0;
}

int SupportTools::errors(const CommandArguments& arguments) {
    // Without --since the listing starts from 1970.
    int64_t since = 0;
    if (const std::optional<std::string> typed = arguments.get("since")) {
        const std::optional<int64_t> parsed = TimeText::parse(*typed);
        if (!parsed) {
            mErrors << "tromelia-server: --since takes 2027-01-03, 2027-01-03T22:10:00Z or seconds since 1970, not "
                    << printable(*typed) << "\n";
            return 1;
        }
        since = *parsed;
    }
    mOut << "report\tsupport_id\treported\terror_type\tvalue\n";
    for (const ErrorRecord& error : mStore.errors(since)) {
        mOut << error.id << '\t' << error.supportId << '\t' << TimeText::format(error.reportedAt) << '\t'
             << printable(error.errorType) << '\t' << printable(error.value) << '\n';
    }
    return 0;
}

} // namespace gameserver

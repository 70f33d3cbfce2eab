// Everything the server keeps: players, the gifts support grants them, which gifts each player's
// last check listed, and the reports of unreadable saves. The same statements run on SQLite and
// on PostgreSQL, where a request's statements are a function of the schema, called in one round
// trip; each operation is one transaction, so a server killed at any moment leaves the database
// as before or after it, never between.
//
// A gift moves from granted to delivered only by a report, and only when the player's last check
// listed it: a gift granted after the check waits for the next one, and a report sent twice
// delivers nothing the second time. The check and the report of one player take the player's row
// first, so two of them never interleave.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ErrorRecord.h"
#include "GiftRecord.h"
#include "ListedGift.h"
#include "PlayerRecord.h"
#include "PlayerVisit.h"
#include "SqlDatabase.h"

namespace gameserver {

class GameStore final {
public:
    // The most gems one gift may hold: what a player's record can hold at all.
    static constexpr int64_t kGiftGemLimit = 9999;

    // Brings the database's schema up to this server's version. Throws when the database is
    // newer than the server, or cannot be reached.
    explicit GameStore(std::unique_ptr<SqlDatabase> database);

    int64_t schemaVersion();
    // The newest schema version this server knows.
    static int64_t latestSchemaVersion();

    // Creates the player at its first login; records every login. The player's support id.
    std::string login(const PlayerVisit& visit);
    // The player's gifts to come, remembered as the ones its next report delivers; nullopt for a
    // user id that never came.
    std::optional<std::vector<ListedGift>> checkGifts(const std::string& userId, int64_t at);
    // Delivers the gifts the last check listed and forgets the listing: the gifts delivered now.
    std::optional<std::vector<ListedGift>> deliverListed(const std::string& userId, int64_t at);
    // Keeps the report with the player, made if the report comes before its first login (the game
    // reads its saves before it logs in). The player's support id.
    std::string storeError(const std::string& userId, const std::string& errorType, const std::string& value,
                           int64_t at);

    // Support's tools. A support id as SupportId::normalise writes it; nullopt: no such player.
    std::optional<int64_t> grant(const std::string& supportId, int64_t gems, const std::string& note, int64_t at);
    // Every gift (of one player, when a support id is given), oldest first.
    std::vector<GiftRecord> gifts(const std::optional<std::string>& supportId);
    std::vector<PlayerRecord> players(const std::optional<std::string>& supportId);
    // The reports made at `since` or later, oldest first.
    std::vector<ErrorRecord> errors(int64_t since);

private:
    void migrate();
    // Runs `work` with a new support id, again with another should it already be taken.
    static std::string withNewSupportId(const std::function<std::string(const std::string&)>& work);

    std::unique_ptr<SqlDatabase> mDatabase;
};

} // namespace gameserver

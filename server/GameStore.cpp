/*
 * Turns operations on players, gifts and error reports into SQL, and the rows into records. The
 * constructor migrates the schema before an operation can run. Requests from the game find their
 * player by the SHA-256 of the user id, support's calls by support id. Where the database runs
 * functions, a check, a delivery or an error report is one call through runAlone(); elsewhere its
 * steps run inside transact(). A check and the delivery after it are tied by players.checks: the
 * check raises the number and writes it into gifts.listed_in, and the delivery matches on it.
 */
#include "GameStore.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "SchemaMigrations.h"
#include "SqlConflict.h"
#include "SupportId.h"

namespace gameserver {

namespace {

// The high half of each byte comes first: 0xAF gives "af". Stored user keys are written this way,
// so a change of digits or letter case would make known players look new.
std::string hex(const unsigned char* bytes, size_t size) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

// The user id is what signs a player's requests, so the database keeps only its SHA-256.
std::string userKey(const std::string& userId) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(userId.data()), userId.size(), digest);
    return hex(digest, sizeof(digest));
}

// A null column reads as 0 here; where null has to stay apart from zero, moment() is used. Text
// that does not start with a number makes std::stoll throw.
int64_t number(const std::optional<std::string>& field) { return field ? std::stoll(*field) : 0; }
std::optional<int64_t> moment(const std::optional<std::string>& field) {
    return field ? std::optional<int64_t>(std::stoll(*field)) : std::nullopt;
}
std::string text(const std::optional<std::string>& field) { return field.value_or(""); }

// Oldest first: the order in which an update returns its rows is the database's own.
std::vector<ListedGift> listedGifts(const std::vector<SqlRow>& rows) {
    std::vector<ListedGift> gifts;
    for (const SqlRow& row : rows) gifts.push_back({number(row[0]), number(row[1])});
    std::sort(gifts.begin(), gifts.end(), [](const ListedGift& a, const ListedGift& b) { return a.id < b.id; });
    return gifts;
}

// A function's answer of a check or a report: a row for each gift, each with the player's id, or
// one without a gift; none for a player that never came.
std::optional<std::vector<ListedGift>> playersGifts(const std::vector<SqlRow>& rows) {
    if (rows.empty()) return std::nullopt;
    std::vector<SqlRow> gifts;
    // Gift and gems move from columns 1 and 2 down to 0 and 1, where listedGifts() reads them. The
    // single row of a player without gifts is skipped, so that player gets an empty list, not
    // nullopt.
    for (const SqlRow& row : rows) {
        if (row[1]) gifts.push_back({row[1], row[2]});
    }
    return listedGifts(gifts);
}

// A report's own: 128 random bits in hex.
std::string reportToken() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) throw std::runtime_error("the system's random generator failed");
    return hex(bytes, sizeof(bytes));
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the text just put in, so a `to` containing `from` is not replaced
    // again. `from` must not be empty, or the loop would never end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Support ids drawn until one is free: with 32^8 ids a second draw is already rare.
constexpr int kSupportIdDraws = 8;

} // namespace

GameStore::GameStore(std::unique_ptr<SqlDatabase> database) : mDatabase(std::move(database)) { migrate(); }

// The version is the number of scripts, so new ones go at the end: inserting, removing or
// reordering one would change what the numbers already recorded in databases stand for.
int64_t GameStore::latestSchemaVersion() { return static_cast<int64_t>(SchemaMigrations::scripts().size()); }

void GameStore::migrate() {
    const std::string lock = mDatabase->migrationLock();
    const std::string idColumn = mDatabase->idColumn();
    mDatabase->transact([&](SqlTransaction& tx) {
        // Comes before the version is read: two servers starting together could otherwise read the
        // same version and both run the scripts after it.
        if (!lock.empty()) tx.run(lock);
        tx.run("CREATE TABLE IF NOT EXISTS schema_migrations (version BIGINT PRIMARY KEY, applied_at BIGINT NOT NULL)");
        const int64_t current = number(tx.run("SELECT COALESCE(MAX(version), 0) FROM schema_migrations").at(0)[0]);
        if (current > latestSchemaVersion()) {
            throw std::runtime_error("the database's schema is version " + std::to_string(current) +
                                     ", newer than this server's " + std::to_string(latestSchemaVersion()));
        }
        const auto& scripts = SchemaMigrations::scripts();
        // Version n is scripts[n - 1]. A database at version 2, with four scripts known, runs
        // scripts[2] and scripts[3] and records 3 and 4; an empty table counts as version 0 and
        // runs them all.
        for (int64_t version = current + 1; version <= latestSchemaVersion(); ++version) {
            const SchemaScript& script = scripts[static_cast<size_t>(version - 1)];
            if (!script.tables.empty()) tx.runScript(replaceAll(script.tables, "{id}", idColumn));
            // The version is recorded even when the functions are left out, since requests on such
            // a database go through transact() instead.
            if (!script.functions.empty() && mDatabase->runsFunctions()) tx.runScript(script.functions);
            tx.run("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)",
                   {version, static_cast<int64_t>(std::time(nullptr))});
        }
    });
}

int64_t GameStore::schemaVersion() {
    int64_t version = 0;
    mDatabase->transact([&](SqlTransaction& tx) {
        version = number(tx.run("SELECT COALESCE(MAX(version), 0) FROM schema_migrations").at(0)[0]);
    });
    return version;
}

// `work` starts over with each draw, so it must leave nothing behind when it throws SqlConflict.
// The eighth conflict in a row goes on to the caller; other exceptions leave at once.
std::string GameStore::withNewSupportId(const std::function<std::string(const std::string&)>& work) {
    for (int draw = 1;; ++draw) {
        try {
            return work(SupportId::make());
        } catch (const SqlConflict&) {
            if (draw == kSupportIdDraws) throw;
        }
    }
}

std::string GameStore::login(const PlayerVisit& visit) {
    const std::string key = userKey(visit.userId);
    // The candidate counts only when the insert makes the player. For a known user key the update
    // leaves support_id and created_at alone, and RETURNING gives the id already held. ON CONFLICT
    // names user_key only, so a candidate belonging to someone else surfaces as SqlConflict and
    // leads to another draw.
    return withNewSupportId([&](const std::string& candidate) {
        // One statement: the most frequent request, in one round trip to the database.
        const auto rows = mDatabase->runAlone(
            "INSERT INTO players (user_key, support_id, created_at, last_login_at, logins, info, host_version, "
            "host_device, host_system) VALUES ($1, $2, $3, $3, 1, $4, $5, $6, $7) "
            "ON CONFLICT (user_key) DO UPDATE SET last_login_at = excluded.last_login_at, "
            "logins = players.logins + 1, info = excluded.info, host_version = excluded.host_version, "
            "host_device = excluded.host_device, host_system = excluded.host_system "
            "RETURNING support_id",
            {key, candidate, visit.at, visit.info, visit.version, visit.device, visit.system});
        return text(rows.at(0)[0]);
    });
}

std::optional<std::vector<ListedGift>> GameStore::checkGifts(const std::string& userId, int64_t at) {
    const std::string key = userKey(userId);
    if (mDatabase->runsFunctions()) {
        // Run again, it lists the same gifts again under a new number.
        return playersGifts(mDatabase->runAlone("SELECT player, gift, gift_gems FROM check_gifts($1, $2)", {key, at}));
    }
    std::optional<std::vector<ListedGift>> listed;
    // With checks at 4 and gifts 11 and 12 undelivered, checks becomes 5 and both gifts get
    // listed_in 5. Gift 13, granted afterwards, does not carry the 5, so the next report passes it
    // over. Gifts listed before but never delivered are stamped again, so a lost answer loses no
    // gift.
    mDatabase->transact([&](SqlTransaction& tx) {
        // Cleared first, so that the answer comes from the last run alone should transact() run
        // the work more than once.
        listed.reset();
        // Taking the player's row first keeps a report of the same player out until this commits.
        const auto player = tx.run("UPDATE players SET last_check_at = $2, checks = checks + 1 WHERE user_key = $1 "
                                   "RETURNING id, checks",
                                   {key, at});
        if (player.empty()) return;
        listed = listedGifts(tx.run("UPDATE gifts SET listed_in = $2 WHERE player_id = $1 AND delivered_at IS NULL "
                                    "RETURNING id, gems",
                                    {number(player[0][0]), number(player[0][1])}));
    });
    return listed;
}

std::optional<std::vector<ListedGift>> GameStore::deliverListed(const std::string& userId, int64_t at) {
    const std::string key = userKey(userId);
    if (mDatabase->runsFunctions()) {
        // Run again after it landed, the token makes it answer what it delivered, where a report of
        // its own would answer nothing and the player would lose the gifts.
        return playersGifts(mDatabase->runAlone("SELECT player, gift, gift_gems FROM deliver_listed($1, $2, $3)",
                                                {key, at, reportToken()}));
    }
    std::optional<std::vector<ListedGift>> delivered;
    mDatabase->transact([&](SqlTransaction& tx) {
        delivered.reset();
        // Reads checks without raising it: the number must still be the one the last check stamped
        // on its gifts.
        const auto player = tx.run("UPDATE players SET last_report_at = $2 WHERE user_key = $1 RETURNING id, checks",
                                   {key, at});
        if (player.empty()) return;
        // Continuing the example in checkGifts(), the first report returns 11 and 12. A second
        // finds their delivered_at set and returns an empty list, while an unknown user id gives
        // nullopt.
        delivered = listedGifts(tx.run("UPDATE gifts SET delivered_at = $2 WHERE player_id = $1 AND listed_in = $3 "
                                       "AND delivered_at IS NULL RETURNING id, gems",
                                       {number(player[0][0]), at, number(player[0][1])}));
    });
    return delivered;
}

std::string GameStore::storeError(const std::string& userId, const std::string& errorType, const std::string& value,
                                  int64_t at) {
    const std::string key = userKey(userId);
    return withNewSupportId([&](const std::string& candidate) {
        if (mDatabase->runsFunctions()) {
            // Run again, it keeps the report twice.
            const auto rows =
                mDatabase->runAlone("SELECT store_error($1, $2, $3, $4, $5)", {key, candidate, errorType, value, at});
            return text(rows.at(0)[0]);
        }
        std::string supportId;
        // The player comes first because the report needs its id, and because a taken candidate
        // then fails before a report is written. A known player keeps its stored support id and
        // the candidate is dropped.
        mDatabase->transact([&](SqlTransaction& tx) {
            // The no-op update makes the row come back when the player is already known.
            const auto player = tx.run("INSERT INTO players (user_key, support_id, created_at) VALUES ($1, $2, $3) "
                                       "ON CONFLICT (user_key) DO UPDATE SET user_key = excluded.user_key "
                                       "RETURNING id, support_id",
                                       {key, candidate, at});
            tx.run("INSERT INTO error_reports (player_id, error_type, value, reported_at) VALUES ($1, $2, $3, $4)",
                   {number(player.at(0)[0]), errorType, value, at});
            supportId = text(player.at(0)[1]);
        });
        return supportId;
    });
}

std::optional<int64_t> GameStore::grant(const std::string& supportId, int64_t gems, const std::string& note,
                                        int64_t at) {
    std::optional<int64_t> gift;
    mDatabase->transact([&](SqlTransaction& tx) {
        gift.reset();
        const auto player = tx.run("SELECT id FROM players WHERE support_id = $1", {supportId});
        if (player.empty()) return;
        // Sets neither listed_in nor delivered_at: the gift waits until a check numbers it, and
        // only then can a report deliver it.
        gift = number(tx.run("INSERT INTO gifts (player_id, gems, note, granted_at) VALUES ($1, $2, $3, $4) "
                             "RETURNING id",
                             {number(player[0][0]), gems, note, at})
                          .at(0)[0]);
    });
    return gift;
}

std::vector<GiftRecord> GameStore::gifts(const std::optional<std::string>& supportId) {
    std::vector<GiftRecord> gifts;
    mDatabase->transact([&](SqlTransaction& tx) {
        gifts.clear();
        // Without a support id the first half of the WHERE lets all gifts through. The CASE
        // compares with the current checks, so a gift granted since the last check, or already
        // delivered, reads as not listed.
        const auto rows = tx.run(
            "SELECT g.id, p.support_id, g.gems, g.note, g.granted_at, "
            "CASE WHEN g.delivered_at IS NULL AND g.listed_in = p.checks THEN 1 ELSE 0 END, g.delivered_at "
            "FROM gifts g JOIN players p ON p.id = g.player_id "
            "WHERE CAST($1 AS TEXT) = '' OR p.support_id = $1 ORDER BY g.id",
            {supportId.value_or("")});
        for (const SqlRow& row : rows) {
            // Filled by position: the SELECT's columns and the fields of GiftRecord must keep the
            // same order.
            gifts.push_back({number(row[0]), text(row[1]), number(row[2]), text(row[3]), number(row[4]),
                             number(row[5]) > 0, moment(row[6])});
        }
    });
    return gifts;
}

std::vector<PlayerRecord> GameStore::players(const std::optional<std::string>& supportId) {
    std::vector<PlayerRecord> players;
    mDatabase->transact([&](SqlTransaction& tx) {
        players.clear();
        const auto rows = tx.run(
            "SELECT support_id, created_at, last_login_at, last_check_at, logins, checks, info, host_version, host_device, "
            "host_system, (SELECT COUNT(*) FROM gifts g WHERE g.player_id = p.id AND g.delivered_at IS NULL) "
            "FROM players p WHERE CAST($1 AS TEXT) = '' OR p.support_id = $1 ORDER BY p.id",
            {supportId.value_or("")});
        for (const SqlRow& row : rows) {
            // Login and check times go through moment() because a player made by storeError() has
            // neither yet. The last column counts undelivered gifts, whether listed or not.
            players.push_back({text(row[0]), number(row[1]), moment(row[2]), moment(row[3]), number(row[4]),
                               number(row[5]), text(row[6]), text(row[7]), text(row[8]), text(row[9]),
                               number(row[10])});
        }
    });
    return players;
}

std::vector<ErrorRecord> GameStore::errors(int64_t since) {
    std::vector<ErrorRecord> errors;
    mDatabase->transact([&](SqlTransaction& tx) {
        errors.clear();
        const auto rows = tx.run("SELECT e.id, p.support_id, e.error_type, e.value, e.reported_at "
                                 "FROM error_reports e JOIN players p ON p.id = e.player_id "
                                 "WHERE e.reported_at >= $1 ORDER BY e.id",
                                 {since});
        for (const SqlRow& row : rows) {
            errors.push_back({number(row[0]), text(row[1]), text(row[2]), text(row[3]), number(row[4])});
        }
    });
    return errors;
}

} // namespace gameserver

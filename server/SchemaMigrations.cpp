#include "SchemaMigrations.h"

namespace gameserver {

const std::vector<std::string>& SchemaMigrations::scripts() {
    static const std::vector<std::string> kScripts{
        // 1: players (known by the digest of their user id), gifts, the last check's listing, and
        // the reports of unreadable saves. Moments are seconds since 1970, UTC.
        R"(
CREATE TABLE players (
    id {id},
    user_key TEXT NOT NULL UNIQUE,
    support_id TEXT NOT NULL UNIQUE,
    created_at BIGINT NOT NULL,
    last_login_at BIGINT,
    last_check_at BIGINT,
    checks BIGINT NOT NULL DEFAULT 0,
    last_report_at BIGINT,
    logins BIGINT NOT NULL DEFAULT 0,
    info TEXT NOT NULL DEFAULT '',
    host_version TEXT NOT NULL DEFAULT '',
    host_device TEXT NOT NULL DEFAULT '',
    host_system TEXT NOT NULL DEFAULT ''
);
CREATE TABLE gifts (
    id {id},
    player_id BIGINT NOT NULL REFERENCES players (id),
    gems BIGINT NOT NULL CHECK (gems > 0),
    note TEXT NOT NULL DEFAULT '',
    granted_at BIGINT NOT NULL,
    delivered_at BIGINT
);
CREATE INDEX gifts_to_come ON gifts (player_id) WHERE delivered_at IS NULL;
CREATE TABLE listed_gifts (
    player_id BIGINT NOT NULL REFERENCES players (id),
    gift_id BIGINT NOT NULL REFERENCES gifts (id),
    PRIMARY KEY (player_id, gift_id)
);
CREATE TABLE error_reports (
    id {id},
    player_id BIGINT NOT NULL REFERENCES players (id),
    error_type TEXT NOT NULL,
    value TEXT NOT NULL,
    reported_at BIGINT NOT NULL
);
CREATE INDEX error_reports_by_time ON error_reports (reported_at);
)",
        // 2: the listing kept on the gifts themselves. A check numbers its listing with the
        // player's count of checks and marks the gifts it lists with that number; the report after
        // it delivers the gifts of that number. Each is two statements then, not four (round trips
        // to PostgreSQL), and a listing left by version 1 carries over.
        R"(
ALTER TABLE gifts ADD COLUMN listed_in BIGINT;
UPDATE gifts SET listed_in = (SELECT p.checks FROM players p WHERE p.id = gifts.player_id)
    WHERE id IN (SELECT gift_id FROM listed_gifts);
DROP TABLE listed_gifts;
)",
    };
    return kScripts;
}

} // namespace gameserver

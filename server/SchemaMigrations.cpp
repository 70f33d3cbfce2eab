#include "SchemaMigrations.h"

namespace gameserver {

const std::vector<SchemaScript>& SchemaMigrations::scripts() {
    static const std::vector<SchemaScript> kScripts{
        // 1: players (known by the digest of their user id), gifts, the last check's listing, and
        // the reports of unreadable saves. Moments are seconds since 1970, UTC.
        {R"(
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
         ""},
        // 2: the listing kept on the gifts themselves. A check numbers its listing with the
        // player's count of checks and marks the gifts it lists with that number; the report after
        // it delivers the gifts of that number. Each is two statements then, not four (round trips
        // to PostgreSQL), and a listing left by version 1 carries over.
        {R"(
ALTER TABLE gifts ADD COLUMN listed_in BIGINT;
UPDATE gifts SET listed_in = (SELECT p.checks FROM players p WHERE p.id = gifts.player_id)
    WHERE id IN (SELECT gift_id FROM listed_gifts);
DROP TABLE listed_gifts;
)",
         ""},
        // 3: a gift check, a gift report and an error report as one call each, which is one round
        // trip instead of four. Each statement in them sees what committed before it (as the
        // statements of a transaction do; one statement would see only what committed before the
        // call): a report that waited for a racing check's hold on the player delivers what that
        // check listed. A check and a report answer a row for each gift, all with the player's id,
        // or one without a gift when there is none; none at all for a player that never came.
        {"", R"(
CREATE FUNCTION check_gifts(player_key TEXT, checked_at BIGINT)
RETURNS TABLE (player BIGINT, gift BIGINT, gift_gems BIGINT) LANGUAGE plpgsql AS $$
DECLARE
    listing BIGINT;
BEGIN
    -- Taking the player's row first keeps a report of the same player out until this commits.
    UPDATE players SET last_check_at = checked_at, checks = checks + 1 WHERE user_key = player_key
        RETURNING id, checks INTO player, listing;
    IF NOT FOUND THEN RETURN; END IF;
    RETURN QUERY UPDATE gifts SET listed_in = listing WHERE player_id = player AND delivered_at IS NULL
        RETURNING player, id, gems;
    IF NOT FOUND THEN RETURN NEXT; END IF;
END $$;
CREATE FUNCTION deliver_listed(player_key TEXT, reported_at BIGINT)
RETURNS TABLE (player BIGINT, gift BIGINT, gift_gems BIGINT) LANGUAGE plpgsql AS $$
DECLARE
    listing BIGINT;
BEGIN
    UPDATE players SET last_report_at = reported_at WHERE user_key = player_key
        RETURNING id, checks INTO player, listing;
    IF NOT FOUND THEN RETURN; END IF;
    RETURN QUERY UPDATE gifts SET delivered_at = reported_at
        WHERE player_id = player AND listed_in = listing AND delivered_at IS NULL
        RETURNING player, id, gems;
    IF NOT FOUND THEN RETURN NEXT; END IF;
END $$;
CREATE FUNCTION store_error(player_key TEXT, new_support_id TEXT, kind TEXT, report TEXT, reported_at BIGINT)
RETURNS TEXT LANGUAGE plpgsql AS $$
DECLARE
    player BIGINT;
    known_as TEXT;
BEGIN
    -- The no-op update makes the row come back when the player is already known.
    INSERT INTO players (user_key, support_id, created_at) VALUES (player_key, new_support_id, reported_at)
        ON CONFLICT (user_key) DO UPDATE SET user_key = excluded.user_key
        RETURNING id, support_id INTO player, known_as;
    INSERT INTO error_reports (player_id, error_type, value, reported_at) VALUES (player, kind, report, reported_at);
    RETURN known_as;
END $$;
)"},
        // 4: a gift report carries a token of its own, kept with the player and with the gifts it
        // delivers. Made again with it while it is the player's last report (its answer was cut
        // off on the way, and the server makes it again at once), it delivers nothing more and
        // answers what it delivered, where a report of its own would answer nothing and the
        // player would lose the gifts.
        {"", R"(
ALTER TABLE players ADD COLUMN last_report TEXT;
ALTER TABLE gifts ADD COLUMN delivered_by TEXT;
DROP FUNCTION deliver_listed(TEXT, BIGINT);
CREATE FUNCTION deliver_listed(player_key TEXT, reported_at BIGINT, report TEXT)
RETURNS TABLE (player BIGINT, gift BIGINT, gift_gems BIGINT) LANGUAGE plpgsql AS $$
DECLARE
    listing BIGINT;
BEGIN
    -- Waits for a run of the same report still under way, and then finds it landed.
    UPDATE players SET last_report_at = reported_at, last_report = report
        WHERE user_key = player_key AND last_report IS DISTINCT FROM report
        RETURNING id, checks INTO player, listing;
    IF FOUND THEN
        RETURN QUERY UPDATE gifts SET delivered_at = reported_at, delivered_by = report
            WHERE player_id = player AND listed_in = listing AND delivered_at IS NULL
            RETURNING player, id, gems;
    ELSE
        -- This report made again, or a player that never came.
        SELECT id INTO player FROM players WHERE user_key = player_key;
        IF NOT FOUND THEN RETURN; END IF;
        RETURN QUERY SELECT player, id, gems FROM gifts WHERE player_id = player AND delivered_by = report;
    END IF;
    IF NOT FOUND THEN RETURN NEXT; END IF;
END $$;
)"},
    };
    return kScripts;
}

} // namespace gameserver

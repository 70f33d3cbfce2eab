// The back end for several server processes: one PostgreSQL database through a pool of
// connections. A transaction that finds its connection broken (the database restarted) is tried
// once more on a new connection; one whose commit was cut off is not, since it may have landed.
// A lone statement runs without BEGIN and COMMIT, one round trip instead of three, and is its own
// commit: one cut off by a broken connection is tried again, so it must be one whose second run
// does no harm (a login: at worst counted twice; a gift report answers again what it delivered).
// A restart of the database cuts off none of them: the pool lends no connection the database
// closed.
#pragma once

#include <string>

#include "PostgresPool.h"
#include "SqlDatabase.h"

namespace gameserver {

class PostgresDatabase final : public SqlDatabase {
public:
    PostgresDatabase(std::string url, size_t connections) : mPool(std::move(url), connections) {}

    void transact(const std::function<void(SqlTransaction&)>& work) override;
    std::vector<SqlRow> runAlone(const std::string& sql, const std::vector<SqlValue>& parameters) override;
    bool runsFunctions() const override { return true; }
    std::string idColumn() const override { return "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY"; }
    // Any number: the same in every process of this server.
    std::string migrationLock() const override { return "SELECT pg_advisory_xact_lock(862801)"; }

private:
    // `work` in a transaction of the kind given, tried again once on a broken connection.
    template <typename Transaction>
    void withRetry(const std::function<void(SqlTransaction&)>& work);

    PostgresPool mPool;
};

} // namespace gameserver

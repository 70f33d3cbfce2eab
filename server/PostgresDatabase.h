// The back end for several server processes: one PostgreSQL database. The requests' lone
// statements go through a PostgresPipeline; they run without BEGIN and COMMIT, and each is its own
// commit: one cut off by a broken connection is tried again, so it must be one whose second run
// does no harm (a login: at worst counted twice; a gift report answers again what it delivered).
// A restart of the database cuts off none of them: a connection the database closed while idle is
// made again before anything is sent on it.
//
// Transactions (the migrations at the start, the support staff's tools) go through a pool of
// their own. One that finds its connection broken is tried once more on a new connection; one
// whose commit was cut off is not, since it may have landed.
#pragma once

#include <string>

#include "PostgresPipeline.h"
#include "PostgresPool.h"
#include "SqlDatabase.h"

namespace gameserver {

class PostgresDatabase final : public SqlDatabase {
public:
    // `connections` for the lone statements.
    PostgresDatabase(const std::string& url, size_t connections)
        : mPool(url, kTransactionConnections), mPipeline(url, connections) {}

    void transact(const std::function<void(SqlTransaction&)>& work) override;
    std::vector<SqlRow> runAlone(const std::string& sql, const std::vector<SqlValue>& parameters) override;
    bool runsFunctions() const override { return true; }
    std::string idColumn() const override { return "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY"; }
    // Any number: the same in every process of this server.
    std::string migrationLock() const override { return "SELECT pg_advisory_xact_lock(862801)"; }

private:
    // Transactions are the start's and the support staff's, never a request's.
    static constexpr size_t kTransactionConnections = 1;

    // `work` in a transaction of the kind given, tried again once on a broken connection.
    template <typename Transaction>
    void withRetry(const std::function<void(SqlTransaction&)>& work);

    PostgresPool mPool;
    PostgresPipeline mPipeline;
};

} // namespace gameserver

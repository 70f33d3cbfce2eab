// A database the game's store runs on: it opens transactions and says what differs between the
// back ends (how a schema script names an id column, how migrating processes wait for each other).
//
// `transact` commits when the work returns and rolls back when it throws. It throws SqlConflict
// for a broken unique constraint and StorageUnavailable when the database cannot be reached;
// anything else the database refuses comes out as another std::exception.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SqlTransaction.h"

namespace gameserver {

class SqlDatabase {
public:
    virtual ~SqlDatabase() = default;

    virtual void transact(const std::function<void(SqlTransaction&)>& work) = 0;
    // One statement, a transaction by itself, its rows. A back end that opens transactions with
    // round trips of their own (PostgreSQL: BEGIN and COMMIT) runs it without them. One whose
    // outcome is unknown (the connection broke while it ran) may be run again though it landed:
    // a second run must do no harm.
    virtual std::vector<SqlRow> runAlone(const std::string& sql, const std::vector<SqlValue>& parameters) {
        std::vector<SqlRow> rows;
        transact([&](SqlTransaction& tx) { rows = tx.run(sql, parameters); });
        return rows;
    }
    // Whether the schema's functions run in the database (SchemaScript::functions), so that the
    // store calls them instead of running their statements one by one.
    virtual bool runsFunctions() const { return false; }
    // The column definition of an automatically numbered primary key.
    virtual std::string idColumn() const = 0;
    // Run first in the migrating transaction, so that processes starting together migrate one
    // after the other; "" where the transaction itself excludes the others.
    virtual std::string migrationLock() const = 0;
};

} // namespace gameserver

// The embedded back end: one SQLite file. Every transaction takes the write lock at its start
// (BEGIN IMMEDIATE), so the server's threads take turns on one connection and a support tool in
// another process waits for its turn instead of failing mid-way.
#pragma once

#include <mutex>
#include <string>

#include "SqlDatabase.h"
#include "SqliteConnection.h"

namespace gameserver {

class SqliteDatabase final : public SqlDatabase {
public:
    // Throws StorageUnavailable when the file cannot be opened.
    explicit SqliteDatabase(const std::string& path) : mConnection(path) {}

    void transact(const std::function<void(SqlTransaction&)>& work) override;
    std::string idColumn() const override { return "INTEGER PRIMARY KEY"; }
    std::string migrationLock() const override { return ""; }

private:
    std::mutex mMutex;
    SqliteConnection mConnection;
};

} // namespace gameserver

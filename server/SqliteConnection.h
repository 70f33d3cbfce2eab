// One SQLite database file, open in WAL mode with full syncs (a delivered gift must survive a
// power cut: were it rolled back, its next check would list it again). Its prepared statements are
// kept for reuse. Used by one thread at a time (SqliteDatabase holds the lock).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "SqlTransaction.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gameserver {

class SqliteConnection final : public SqlTransaction {
public:
    // Throws StorageUnavailable when the file cannot be opened as a database.
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::vector<SqlRow> run(const std::string& sql, const std::vector<SqlValue>& parameters = {}) override;
    void runScript(const std::string& sql) override;
    // Rolls back the transaction left open by a failure, if SQLite has not already.
    void rollbackIfOpen();

private:
    sqlite3_stmt* prepared(const std::string& sql);
    [[noreturn]] void fail(int code, const std::string& doing);

    sqlite3* mDb = nullptr;
    std::map<std::string, sqlite3_stmt*> mStatements;
};

} // namespace gameserver

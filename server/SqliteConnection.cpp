/*
 * Runs SQL on one SQLite handle and turns its result codes into the exceptions the store knows.
 * Statements given to run() are prepared once, kept under their SQL text and finalized in the
 * destructor; scripts bypass that cache. Failures of both end in fail(), which chooses the
 * exception type. The caller opens and commits transactions through runScript() and calls
 * rollbackIfOpen() after a failure.
 */
#include "SqliteConnection.h"

#include <sqlite3.h>

#include <stdexcept>

#include "SqlConflict.h"
#include "StorageUnavailable.h"

namespace gameserver {

namespace {

// How long a writer waits for another process (a support tool) to finish its transaction.
constexpr int kBusyTimeoutMs = 5000;

} // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
    const int opened = sqlite3_open_v2(path.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        // The handle is normally set even when opening fails, and is null if SQLite had no memory
        // for it. The message is copied before the close, which frees SQLite's own text.
        const std::string message = mDb != nullptr ? sqlite3_errmsg(mDb) : sqlite3_errstr(opened);
        sqlite3_close(mDb);
        mDb = nullptr;
        throw StorageUnavailable("the database " + path + " cannot be opened: " + message);
    }
    sqlite3_busy_timeout(mDb, kBusyTimeoutMs);
    // Without extended codes a broken unique constraint would look like any other constraint to
    // fail().
    sqlite3_extended_result_codes(mDb, 1);
    try {
        // SQLite ignores a change of foreign_keys inside a transaction, so this belongs here,
        // before the first BEGIN.
        runScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
    } catch (const std::exception& failure) {
        // The destructor does not run when a constructor throws, so the handle has to be closed
        // here.
        sqlite3_close(mDb);
        mDb = nullptr;
        throw StorageUnavailable("the database " + path + " cannot be used: " + failure.what());
    }
}

SqliteConnection::~SqliteConnection() {
    // Statements go first: sqlite3_close refuses to close a handle that still has some.
    for (auto& [sql, statement] : mStatements) sqlite3_finalize(statement);
    sqlite3_close(mDb);
}

sqlite3_stmt* SqliteConnection::prepared(const std::string& sql) {
    auto found = mStatements.find(sql);
    if (found != mStatements.end()) return found->second;
    // The store numbers its parameters $1, $2 ...; SQLite's numbered form is ?1, ?2 ...
    std::string numbered = sql;
    // Every '$' is replaced, also inside a quoted literal, so statements must use it for
    // parameters only. "a = $1 AND b = $2" becomes "a = ?1 AND b = ?2".
    for (char& c : numbered) {
        if (c == '$') c = '?';
    }
    sqlite3_stmt* statement = nullptr;
    // Compiles just the first statement of the text; several at once have to go through
    // runScript().
    const int code = sqlite3_prepare_v2(mDb, numbered.c_str(), -1, &statement, nullptr);
    if (code != SQLITE_OK) fail(code, "preparing a statement");
    mStatements.emplace(sql, statement);
    return statement;
}

std::vector<SqlRow> SqliteConnection::run(const std::string& sql, const std::vector<SqlValue>& parameters) {
    sqlite3_stmt* statement = prepared(sql);
    // A cached statement must be reset before it can be bound again. The reset keeps the old
    // bindings, so they are cleared too, and a parameter not supplied is then NULL rather than the
    // last call's value.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (size_t i = 0; i < parameters.size(); ++i) {
        // SQLite counts parameters from 1: parameters[0] is bound to ?1.
        const int index = static_cast<int>(i + 1);
        if (const auto* value = std::get_if<int64_t>(&parameters[i])) {
            sqlite3_bind_int64(statement, index, *value);
        } else {
            const std::string& text = std::get<std::string>(parameters[i]);
            sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
    }
    std::vector<SqlRow> rows;
    for (;;) {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_DONE) break;
        if (code != SQLITE_ROW) {
            // fail() throws, so the statement is reset first and does not stay active in the
            // cache.
            sqlite3_reset(statement);
            fail(code, "running a statement");
        }
        SqlRow row;
        const int columns = sqlite3_column_count(statement);
        for (int column = 0; column < columns; ++column) {
            if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
                row.emplace_back(std::nullopt);
            } else {
                // The text is fetched before its size, because fetching may convert a number to
                // text and the size must be that of the result. The pointer is valid only until
                // the next step or reset, hence the copy.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row.emplace_back(std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))));
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    return rows;
}

void SqliteConnection::runScript(const std::string& sql) {
    const int code = sqlite3_exec(mDb, sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) fail(code, "running a script");
}

void SqliteConnection::rollbackIfOpen() {
    // Autocommit is off while a transaction is open. Some errors, such as a full disk, can make
    // SQLite roll back by itself, and another ROLLBACK would then only fail.
    if (sqlite3_get_autocommit(mDb) == 0) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteConnection::fail(int code, const std::string& doing) {
    const std::string message = doing + ": " + sqlite3_errmsg(mDb);
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) throw SqlConflict(message);
    // The low byte of an extended code is its primary code: 517 & 0xFF = 5, which is SQLITE_BUSY.
    if ((code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED) throw StorageUnavailable(message);
    throw std::runtime_error(message);
}

} // namespace gameserver

/*
 * Reads the database option as a SQLite path or a PostgreSQL address, then describes or opens what
 * it names. parse() looks only at the scheme and does not connect, but an empty SQLite path makes
 * it create the default data folder. open() later picks the back end by the kind parse() stored.
 */
#include "StorageUrl.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "PostgresDatabase.h"
#include "SqliteDatabase.h"

namespace gameserver {

namespace {

constexpr std::string_view kSqliteScheme = "sqlite:";

// substr stops at the end of the text, so a text shorter than the prefix compares unequal instead
// of throwing.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

} // namespace

std::optional<StorageUrl> StorageUrl::parse(std::string_view text, std::string& error) {
    if (startsWith(text, "postgresql://") || startsWith(text, "postgres://")) return StorageUrl(true, std::string(text));
    if (!startsWith(text, kSqliteScheme)) {
        error = "the database is sqlite:PATH or a postgresql:// address";
        return std::nullopt;
    }
    std::string path(text.substr(kSqliteScheme.size()));
    if (path.empty()) {
        std::optional<std::string> fallback = defaultSqlitePath(error);
        if (!fallback) return std::nullopt;
        path = *fallback;
    }
    return StorageUrl(false, path);
}

std::optional<std::string> StorageUrl::defaultSqlitePath(std::string& error) {
    std::filesystem::path home;
    // A relative XDG_DATA_HOME is passed over, as if unset, and HOME decides.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        home = xdg;
    } else if (const char* user = std::getenv("HOME"); user != nullptr && *user != '\0') {
        home = std::filesystem::path(user) / ".local" / "share";
    } else {
        error = "sqlite: without a path needs HOME or XDG_DATA_HOME";
        return std::nullopt;
    }
    const std::filesystem::path folder = home / "tromelia-server";
    std::error_code failed;
    // SQLite creates a missing file but not its folder. A folder that already exists is no error
    // here.
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        error = "the data folder " + folder.string() + " cannot be made: " + failed.message();
        return std::nullopt;
    }
    return (folder / "server.db").string();
}

std::string StorageUrl::describe() const {
    if (!mPostgres) return std::string(kSqliteScheme) + mTarget;
    // The query may carry a password too.
    const std::string address = mTarget.substr(0, mTarget.find('?'));
    const size_t schemeEnd = address.find("://") + 3;
    const size_t at = address.find('@', schemeEnd);
    const size_t slash = address.find('/', schemeEnd);
    // An '@' after the first slash belongs to the path, not to a user name, so nothing is cut.
    if (at == std::string::npos || (slash != std::string::npos && at > slash)) return address;
    // Keeps the scheme and what follows the '@': user:pw@host/game is shown as host/game.
    return address.substr(0, schemeEnd) + address.substr(at + 1);
}

// `connections` matters for PostgreSQL only; the SQLite back end has a single connection.
std::unique_ptr<SqlDatabase> StorageUrl::open(size_t connections) const {
    if (mPostgres) return std::make_unique<PostgresDatabase>(mTarget, connections);
    return std::make_unique<SqliteDatabase>(mTarget);
}

} // namespace gameserver

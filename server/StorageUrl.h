// Where the server keeps its data: "sqlite:PATH" (the embedded default; "sqlite:" alone is a file
// in the server's data folder under XDG_DATA_HOME) or a "postgresql://" (or "postgres://") URL.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "SqlDatabase.h"

namespace gameserver {

class StorageUrl final {
public:
    static constexpr const char* kDefault = "sqlite:";

    // nullopt with `error` set for anything else, or for "sqlite:" without a data folder.
    static std::optional<StorageUrl> parse(std::string_view text, std::string& error);

    bool isPostgres() const { return mPostgres; }
    // The SQLite file, or the PostgreSQL URL.
    const std::string& target() const { return mTarget; }
    // For messages: the URL without its user name and password.
    std::string describe() const;
    // Opens the database; `connections` is the number of PostgreSQL connections for the requests' statements. Throws StorageUnavailable.
    std::unique_ptr<SqlDatabase> open(size_t connections) const;

private:
    StorageUrl(bool postgres, std::string target) : mPostgres(postgres), mTarget(std::move(target)) {}

    static std::optional<std::string> defaultSqlitePath(std::string& error);

    bool mPostgres;
    std::string mTarget;
};

} // namespace gameserver

// The schema's versions, oldest first: version N is the script at index N - 1. A script is never
// changed once released; a change of the schema is a new script at the end. "{id}" stands for
// the back end's automatically numbered primary key.
//
// A version may also define functions in the database, for a back end that runs them
// (PostgreSQL's PL/pgSQL): there a request's statements are one call, one round trip, where
// SQLite, in the server's own process, runs them one by one.
#pragma once

#include <string>
#include <vector>

namespace gameserver {

struct SchemaScript {
    // For every back end; may be empty.
    std::string tables;
    // For a back end that runs functions in the database only; may be empty.
    std::string functions;
};

class SchemaMigrations final {
public:
    SchemaMigrations() = delete;

    static const std::vector<SchemaScript>& scripts();
};

} // namespace gameserver

// The schema's versions, oldest first: version N is the script at index N - 1. A script is never
// changed once released; a change of the schema is a new script at the end. "{id}" stands for
// the back end's automatically numbered primary key.
#pragma once

#include <string>
#include <vector>

namespace gameserver {

class SchemaMigrations final {
public:
    SchemaMigrations() = delete;

    static const std::vector<std::string>& scripts();
};

} // namespace gameserver

// One transaction on either database, as the game's store sees it: statements with numbered
// parameters ($1, $2, ...), never text pasted into SQL, and rows of text (null as nullopt).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace gameserver {

using SqlValue = std::variant<int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;

class SqlTransaction {
public:
    virtual ~SqlTransaction() = default;

    virtual std::vector<SqlRow> run(const std::string& sql, const std::vector<SqlValue>& parameters = {}) = 0;
    // Several statements without parameters: the schema's migrations.
    virtual void runScript(const std::string& sql) = 0;
};

} // namespace gameserver

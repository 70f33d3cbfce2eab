#include "PostgresTransaction.h"

#include <pqxx/pqxx>

#include <cstdio>
#include <functional>

namespace gameserver {

std::vector<SqlRow> PostgresTransaction::run(const std::string& sql, const std::vector<SqlValue>& parameters) {
    std::vector<std::string> texts;
    texts.reserve(parameters.size());
    for (const SqlValue& parameter : parameters) {
        if (const auto* value = std::get_if<int64_t>(&parameter)) {
            texts.push_back(std::to_string(*value));
        } else {
            texts.push_back(std::get<std::string>(parameter));
        }
    }
    // Each statement is parsed and planned once per connection: the store runs the same few again
    // and again. Defining it again with the same text is free.
    char name[24];
    std::snprintf(name, sizeof(name), "s%zx", std::hash<std::string>{}(sql));
    mWork.conn().prepare(name, sql);
    const pqxx::result result = mWork.exec_prepared(name, pqxx::prepare::make_dynamic_params(texts));
    std::vector<SqlRow> rows;
    rows.reserve(result.size());
    for (const auto& fields : result) {
        SqlRow row;
        for (const auto& field : fields) {
            row.emplace_back(field.is_null() ? std::nullopt : std::optional<std::string>(field.c_str()));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void PostgresTransaction::runScript(const std::string& sql) { mWork.exec(sql); }

} // namespace gameserver

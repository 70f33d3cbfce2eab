/*
 * Runs the store's statements inside a transaction its caller owns and commits, and copies the
 * rows out as optional texts.
 */
#include "PostgresTransaction.h"

#include <pqxx/pqxx>

#include "PostgresStatement.h"

namespace gameserver {

std::vector<SqlRow> PostgresTransaction::run(const std::string& sql, const std::vector<SqlValue>& parameters) {
    const std::vector<std::string> texts = parameterTexts(parameters);
    // Defining it again with the same text is free.
    const std::string name = preparedStatementName(sql);
    mWork.conn().prepare(name, sql);
    // The dynamic parameters refer to the texts, which must outlive this call.
    const pqxx::result result = mWork.exec_prepared(name, pqxx::prepare::make_dynamic_params(texts));
    std::vector<SqlRow> rows;
    rows.reserve(result.size());
    for (const auto& fields : result) {
        SqlRow row;
        for (const auto& field : fields) {
            // A null becomes nullopt, distinct from an empty text; the copy outlives the result.
            row.emplace_back(field.is_null() ? std::nullopt : std::optional<std::string>(field.c_str()));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Takes no parameters, so it may hold several statements separated by semicolons.
void PostgresTransaction::runScript(const std::string& sql) { mWork.exec(sql); }

} // namespace gameserver

// A transaction of PostgresDatabase (or a lone statement outside one): the store's statements sent
// with their parameters apart from the SQL text.
#pragma once

#include "SqlTransaction.h"

namespace pqxx {
class transaction_base;
}

namespace gameserver {

class PostgresTransaction final : public SqlTransaction {
public:
    explicit PostgresTransaction(pqxx::transaction_base& work) : mWork(work) {}

    std::vector<SqlRow> run(const std::string& sql, const std::vector<SqlValue>& parameters = {}) override;
    void runScript(const std::string& sql) override;

private:
    pqxx::transaction_base& mWork;
};

} // namespace gameserver

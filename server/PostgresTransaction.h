// A transaction of PostgresDatabase: the store's statements sent with their parameters apart
// from the SQL text.
#pragma once

#include "SqlTransaction.h"

namespace pqxx {
class dbtransaction;
}

namespace gameserver {

class PostgresTransaction final : public SqlTransaction {
public:
    explicit PostgresTransaction(pqxx::dbtransaction& work) : mWork(work) {}

    std::vector<SqlRow> run(const std::string& sql, const std::vector<SqlValue>& parameters = {}) override;
    void runScript(const std::string& sql) override;

private:
    pqxx::dbtransaction& mWork;
};

} // namespace gameserver

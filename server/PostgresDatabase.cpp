#include "PostgresDatabase.h"

#include <pqxx/pqxx>

#include "PostgresTransaction.h"
#include "SqlConflict.h"
#include "StorageUnavailable.h"

namespace gameserver {

void PostgresDatabase::transact(const std::function<void(SqlTransaction&)>& work) { withRetry<pqxx::work>(work); }

std::vector<SqlRow> PostgresDatabase::runAlone(const std::string& sql, const std::vector<SqlValue>& parameters) {
    std::vector<SqlRow> rows;
    withRetry<pqxx::nontransaction>([&](SqlTransaction& statement) { rows = statement.run(sql, parameters); });
    return rows;
}

template <typename Transaction>
void PostgresDatabase::withRetry(const std::function<void(SqlTransaction&)>& work) {
    constexpr int kTries = 2;
    for (int attempt = 1;; ++attempt) {
        PostgresPool::Lease lease = mPool.borrow();
        try {
            Transaction transaction(lease.connection());
            PostgresTransaction statements(transaction);
            work(statements);
            transaction.commit();
            return;
        } catch (const pqxx::in_doubt_error& failure) {
            lease.discard();
            throw std::runtime_error(std::string("a commit's outcome is unknown: ") + failure.what());
        } catch (const pqxx::broken_connection& failure) {
            lease.discard();
            if (attempt == kTries) throw StorageUnavailable(failure.what());
        } catch (const pqxx::unique_violation& failure) {
            throw SqlConflict(failure.what());
        }
    }
}

} // namespace gameserver

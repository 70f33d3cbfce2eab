#include "PostgresDatabase.h"

#include <pqxx/pqxx>

#include "PostgresTransaction.h"
#include "SqlConflict.h"
#include "StorageUnavailable.h"

namespace gameserver {

void PostgresDatabase::transact(const std::function<void(SqlTransaction&)>& work) {
    constexpr int kTries = 2;
    for (int attempt = 1;; ++attempt) {
        PostgresPool::Lease lease = mPool.borrow();
        try {
            pqxx::work transaction(lease.connection());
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

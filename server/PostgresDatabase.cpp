/*
 * Runs SQL on PostgreSQL in two ways: work in a transaction borrows a pooled connection, while a
 * lone statement goes down the pipeline and blocks its thread until the outcome is known. Both
 * throw a conflict at once as SqlConflict, and a lost connection as StorageUnavailable after the
 * second try.
 */
#include "PostgresDatabase.h"

#include <pqxx/pqxx>

#include "PostgresStatement.h"
#include "PostgresTransaction.h"
#include "SqlConflict.h"
#include "StorageUnavailable.h"

namespace gameserver {

void PostgresDatabase::transact(const std::function<void(SqlTransaction&)>& work) { withRetry<pqxx::work>(work); }

std::vector<SqlRow> PostgresDatabase::runAlone(const std::string& sql, const std::vector<SqlValue>& parameters) {
    constexpr int kTries = 2;
    for (int attempt = 1;; ++attempt) {
        const std::shared_ptr<PipelinedCall> call = mPipeline.run(sql, parameterTexts(parameters));
        switch (call->outcome) {
        case PipelinedCall::Outcome::Done:
            return std::move(call->rows);
        case PipelinedCall::Outcome::Conflict:
            throw SqlConflict(call->failure);
        case PipelinedCall::Outcome::Refused:
            throw std::runtime_error(call->failure);
        case PipelinedCall::Outcome::CutOff:
        case PipelinedCall::Outcome::Unreachable:
            // After a first failure the loop sends the statement again as a fresh call.
            if (attempt == kTries) throw StorageUnavailable(call->failure);
        }
    }
}

template <typename Transaction>
void PostgresDatabase::withRetry(const std::function<void(SqlTransaction&)>& work) {
    constexpr int kTries = 2;
    for (int attempt = 1;; ++attempt) {
        // Held for one attempt only: with a pool of one connection, the second borrow would wait
        // forever on a lease still held.
        PostgresPool::Lease lease = mPool.borrow();
        try {
            // Inside the try, so that it is gone, rolled back unless committed, before a handler
            // closes the connection under it.
            Transaction transaction(lease.connection());
            PostgresTransaction statements(transaction);
            // Starts over on a second try, so what it gathers outside the transaction must bear
            // that.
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

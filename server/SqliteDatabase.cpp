/*
 * Runs one transaction at a time on the single connection; a COMMIT that fails is rolled back like
 * failed work.
 */
#include "SqliteDatabase.h"

namespace gameserver {

void SqliteDatabase::transact(const std::function<void(SqlTransaction&)>& work) {
    std::lock_guard<std::mutex> hold(mMutex);
    mConnection.runScript("BEGIN IMMEDIATE");
    try {
        work(mConnection);
        mConnection.runScript("COMMIT");
    } catch (...) {
        mConnection.rollbackIfOpen();
        throw;
    }
}

} // namespace gameserver

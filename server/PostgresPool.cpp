#include "PostgresPool.h"

#include <pqxx/pqxx>

#include "StorageUnavailable.h"

namespace gameserver {

PostgresPool::Lease::Lease(PostgresPool& pool, std::unique_ptr<pqxx::connection> connection)
    : mPool(pool), mConnection(std::move(connection)) {}

PostgresPool::Lease::~Lease() {
    if (mConnection) {
        mPool.giveBack(std::move(mConnection));
    } else {
        mPool.forget();
    }
}

void PostgresPool::Lease::discard() {
    mConnection.reset();
    std::lock_guard<std::mutex> hold(mPool.mMutex);
    mPool.mIdle.clear();
}

PostgresPool::PostgresPool(std::string url, size_t size)
    : mUrl(std::move(url)), mFree(static_cast<std::ptrdiff_t>(size == 0 ? 1 : size)) {}

PostgresPool::~PostgresPool() = default;

PostgresPool::Lease PostgresPool::borrow() {
    mFree.acquire();
    {
        std::lock_guard<std::mutex> hold(mMutex);
        if (!mIdle.empty()) {
            std::unique_ptr<pqxx::connection> connection = std::move(mIdle.back());
            mIdle.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    try {
        return Lease(*this, std::make_unique<pqxx::connection>(mUrl));
    } catch (const std::exception& failure) {
        forget();
        // The reason only: the address may hold a password.
        throw StorageUnavailable(std::string("the PostgreSQL database cannot be reached: ") + failure.what());
    }
}

void PostgresPool::giveBack(std::unique_ptr<pqxx::connection> connection) {
    {
        std::lock_guard<std::mutex> hold(mMutex);
        mIdle.push_back(std::move(connection));
    }
    mFree.release();
}

void PostgresPool::forget() { mFree.release(); }

} // namespace gameserver

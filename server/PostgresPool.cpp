#include "PostgresPool.h"

#include <pqxx/pqxx>

#include <algorithm>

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
    : mUrl(std::move(url)), mFree(static_cast<std::ptrdiff_t>(std::max<size_t>(size, 1))) {
    for (size_t made = 0; made < std::max<size_t>(size, 1); ++made) mIdle.push_back(connect());
}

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
        return Lease(*this, connect());
    } catch (const StorageUnavailable&) {
        forget();
        throw;
    }
}

std::unique_ptr<pqxx::connection> PostgresPool::connect() const {
    try {
        return std::make_unique<pqxx::connection>(mUrl);
    } catch (const std::exception& failure) {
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

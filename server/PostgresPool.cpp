#include "PostgresPool.h"

#include <pqxx/pqxx>

#include <algorithm>

#include "StorageUnavailable.h"

namespace gameserver {

PostgresPool::Lease::Lease(PostgresPool& pool, std::unique_ptr<pqxx::connection> connection)
    : mPool(pool), mConnection(std::move(connection)) {}

PostgresPool::Lease::~Lease() { mPool.giveBack(std::move(mConnection)); }

void PostgresPool::Lease::discard() {
    mConnection.reset();
    std::lock_guard<std::mutex> hold(mPool.mMutex);
    mPool.mUnmade += mPool.mIdle.size();
    mPool.mIdle.clear();
}

PostgresPool::PostgresPool(std::string url, size_t size) : mUrl(std::move(url)) {
    for (size_t made = 0; made < std::max<size_t>(size, 1); ++made) mIdle.push_back(connect());
}

PostgresPool::~PostgresPool() = default;

PostgresPool::Lease PostgresPool::borrow() {
    std::shared_ptr<Waiter> waiter;
    {
        std::lock_guard<std::mutex> hold(mMutex);
        if (!mIdle.empty()) {
            std::unique_ptr<pqxx::connection> connection = std::move(mIdle.back());
            mIdle.pop_back();
            return Lease(*this, std::move(connection));
        }
        if (mUnmade > 0) {
            --mUnmade;
        } else {
            waiter = std::make_shared<Waiter>();
            mWaiters.push_back(waiter);
        }
    }
    std::unique_ptr<pqxx::connection> connection;
    if (waiter) {
        waiter->handed.acquire();
        connection = std::move(waiter->connection);
    }
    if (!connection) {
        try {
            connection = connect();
        } catch (const StorageUnavailable&) {
            giveBack(nullptr);
            throw;
        }
    }
    return Lease(*this, std::move(connection));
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
    std::shared_ptr<Waiter> next;
    {
        std::lock_guard<std::mutex> hold(mMutex);
        if (mWaiters.empty()) {
            if (connection) {
                mIdle.push_back(std::move(connection));
            } else {
                ++mUnmade;
            }
            return;
        }
        next = std::move(mWaiters.front());
        mWaiters.pop_front();
        next->connection = std::move(connection);
    }
    next->handed.release();
}

} // namespace gameserver

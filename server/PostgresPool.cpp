/*
 * Keeps a fixed number of places, each an idle connection, a right to make one (mUnmade) or held
 * by a thread. Borrowing takes a place, checks or makes its connection outside the mutex and wraps
 * it in a Lease, whose end returns the place with its connection or with null. Threads wait only
 * while nothing is idle or unmade, since a returned place goes to a waiter first.
 */
#include "PostgresPool.h"

#include <poll.h>

#include <pqxx/pqxx>

#include <algorithm>

#include "StorageUnavailable.h"

namespace gameserver {

PostgresPool::Lease::Lease(PostgresPool& pool, std::unique_ptr<pqxx::connection> connection)
    : mPool(pool), mConnection(std::move(connection)) {}

PostgresPool::Lease::~Lease() { mPool.giveBack(std::move(mConnection)); }

// Leaves null behind, so the destructor still returns the place, as a right to connect.
void PostgresPool::Lease::discard() {
    mConnection.reset();
    mPool.dropIdle();
}

PostgresPool::PostgresPool(std::string url, size_t size) : mUrl(std::move(url)) {
    for (size_t made = 0; made < std::max<size_t>(size, 1); ++made) mIdle.push_back(connect());
}

PostgresPool::~PostgresPool() = default;

namespace {

// The database says nothing on an idle connection unasked, but when it closes it: a restart's
// farewell, or the end of the stream.
bool closedByTheDatabase(const pqxx::connection& connection) {
    // With a timeout of 0 poll only asks: 0 means nothing has come, so input, a hang-up or an
    // error all count as closed.
    pollfd socket{connection.sock(), POLLIN, 0};
    return socket.fd < 0 || poll(&socket, 1, 0) != 0;
}

} // namespace

PostgresPool::Lease PostgresPool::borrow() {
    std::unique_ptr<pqxx::connection> connection = take();
    if (connection && closedByTheDatabase(*connection)) {
        connection.reset();
        // Closed together, by a restart, as a rule.
        dropIdle();
    }
    if (!connection) {
        try {
            connection = connect();
        } catch (const StorageUnavailable&) {
            // No Lease exists yet to return the place; without this, each failed connect would
            // shrink the pool by one.
            giveBack(nullptr);
            throw;
        }
    }
    return Lease(*this, std::move(connection));
}

std::unique_ptr<pqxx::connection> PostgresPool::take() {
    std::shared_ptr<Waiter> waiter;
    {
        std::lock_guard<std::mutex> hold(mMutex);
        if (!mIdle.empty()) {
            std::unique_ptr<pqxx::connection> connection = std::move(mIdle.back());
            mIdle.pop_back();
            return connection;
        }
        // The caller connects after the mutex is released, so a slow login does not hold up other
        // threads.
        if (mUnmade > 0) {
            --mUnmade;
            return nullptr;
        }
        waiter = std::make_shared<Waiter>();
        mWaiters.push_back(waiter);
    }
    waiter->handed.wait();
    return std::move(waiter->connection);
}

std::unique_ptr<pqxx::connection> PostgresPool::connect() const {
    try {
        return std::make_unique<pqxx::connection>(mUrl);
    } catch (const std::exception& failure) {
        // The reason only: the address may hold a password.
        throw StorageUnavailable(std::string("the PostgreSQL database cannot be reached: ") + failure.what());
    }
}

void PostgresPool::dropIdle() {
    std::lock_guard<std::mutex> hold(mMutex);
    // With 2 idle and 1 unmade, 3 are unmade afterwards; the total stays the same.
    mUnmade += mIdle.size();
    mIdle.clear();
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
    // Posted once the connection is in place, because the woken thread reads it without the mutex.
    next->handed.post();
}

} // namespace gameserver

// A fixed number of connections to one PostgreSQL database, shared by the server's threads: a
// thread borrows one for a transaction and gives it back. Connections are made when first needed,
// and one found broken is dropped, so the pool heals by itself after the database restarted.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pqxx/connection>

namespace gameserver {

class PostgresPool final {
public:
    // A borrowed connection, given back when the lease ends unless it was found broken.
    class Lease final {
    public:
        Lease(PostgresPool& pool, std::unique_ptr<pqxx::connection> connection);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        pqxx::connection& connection() { return *mConnection; }
        // The connection is closed instead of given back, and so are the idle ones: after a
        // restart of the database they are all broken.
        void discard();

    private:
        PostgresPool& mPool;
        std::unique_ptr<pqxx::connection> mConnection;
    };

    PostgresPool(std::string url, size_t size);
    ~PostgresPool();

    // Waits while every connection is lent. Throws StorageUnavailable when a new connection
    // cannot be made.
    Lease borrow();

private:
    void giveBack(std::unique_ptr<pqxx::connection> connection);
    void forget();

    const std::string mUrl;
    const size_t mSize;
    std::mutex mMutex;
    std::condition_variable mReturned;
    std::vector<std::unique_ptr<pqxx::connection>> mIdle;
    size_t mLent = 0;
};

} // namespace gameserver

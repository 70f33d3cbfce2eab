// A fixed number of connections to one PostgreSQL database, shared by the server's threads: a
// thread borrows one for a transaction and gives it back. All are made at the start, so that the
// first players after a start do not wait in turn for the logins of the pool (each one a password
// exchange of some milliseconds); one found broken is dropped and made again when next needed, so
// the pool heals by itself after the database restarted.
//
// Threads wait for a connection on a semaphore, not a condition variable: with many more HTTP
// workers than connections, glibc's condition variable made the thread giving a connection back
// wait, in notify_one, for earlier-woken waiters to be scheduled: up to tens of milliseconds on a
// busy machine, the slowest requests' whole delay.
#pragma once

#include <memory>
#include <mutex>
#include <semaphore>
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

    // Throws StorageUnavailable when the database cannot be reached.
    PostgresPool(std::string url, size_t size);
    ~PostgresPool();

    // Waits while every connection is lent. Throws StorageUnavailable when a new connection
    // cannot be made.
    Lease borrow();

private:
    std::unique_ptr<pqxx::connection> connect() const;
    void giveBack(std::unique_ptr<pqxx::connection> connection);
    void forget();

    const std::string mUrl;
    // One permit per connection not lent: idle, or not made yet.
    std::counting_semaphore<> mFree;
    std::mutex mMutex;
    std::vector<std::unique_ptr<pqxx::connection>> mIdle;
};

} // namespace gameserver

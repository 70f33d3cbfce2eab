// A fixed number of connections to one PostgreSQL database, shared by the server's threads: a
// thread borrows one for a transaction and gives it back. All are made at the start, so that the
// first players after a start do not wait in turn for the logins of the pool (each one a password
// exchange of some milliseconds); one found broken is dropped and made again when next needed, so
// the pool heals by itself after the database restarted. A connection the database closed while
// it was idle (a restart says farewell on every connection) is never lent: what is sent on a
// lent connection runs, or its outcome is unknown.
//
// Threads that find every connection lent wait in turn, first come first served, and the thread
// giving a connection back hands it to the one waiting longest, waking that one only (a WakeSignal
// of its own). A shared condition variable or semaphore does neither: glibc's condition variable
// made the thread giving back wait, in notify_one, for earlier-woken waiters to be scheduled, and
// libstdc++'s semaphore wakes every waiter at each release; either left some requests waiting tens
// of milliseconds on a busy machine while others went ahead.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pqxx/connection>

#include "WakeSignal.h"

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
    // A thread waiting its turn: handed a connection, or none to make one itself in place of one
    // that was dropped.
    struct Waiter {
        WakeSignal handed;
        std::unique_ptr<pqxx::connection> connection;
    };

    // An idle connection, one handed over in turn, or none: the right to make one.
    std::unique_ptr<pqxx::connection> take();
    std::unique_ptr<pqxx::connection> connect() const;
    // Every idle connection closed, to be made again.
    void dropIdle();
    // Null for a connection dropped: the right to make one goes on.
    void giveBack(std::unique_ptr<pqxx::connection> connection);

    const std::string mUrl;
    std::mutex mMutex;
    std::vector<std::unique_ptr<pqxx::connection>> mIdle;
    // Connections dropped and not made again yet.
    size_t mUnmade = 0;
    // Shared with the thread that hands over, which may still be waking it as it leaves.
    std::deque<std::shared_ptr<Waiter>> mWaiters;
};

} // namespace gameserver

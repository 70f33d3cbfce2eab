// One PostgreSQL connection in libpq's pipeline mode, with a thread of its own: the lone statements
// handed to it by many threads go out together in one send, and their outcomes come back in order.
// Each is followed by a sync point of its own, so each stays a transaction by itself and an error
// in one touches no other. That spares both sides a system call and a wake-up per statement: the
// database's backend reads a whole flight at once, and so does this thread.
//
// A statement waiting for a row lock holds up those sent after it on the same connection, so
// PostgresPipeline hands each statement to the connection with the fewest under way.
//
// A connection the database closed (a restart's farewell, a backend ended) is made again for the
// next statement; the statements that were under way on it are cut off (they may have landed),
// those not sent yet go out on the new one.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "PipelinedCall.h"

struct pg_conn;

namespace gameserver {

class PipelinedConnection final {
public:
    explicit PipelinedConnection(std::string url);
    ~PipelinedConnection();
    PipelinedConnection(const PipelinedConnection&) = delete;
    PipelinedConnection& operator=(const PipelinedConnection&) = delete;

    // `call` is finished (its signal posted) once its outcome is known.
    void send(std::shared_ptr<PipelinedCall> call);
    // Statements handed over and not finished yet.
    size_t underWay() const { return mUnderWay.load(std::memory_order_relaxed); }

private:
    void serve();
    // False when no connection could be made.
    bool connect();
    void close();
    // The statements handed over since the last flight, sent.
    void sendWaiting();
    // Outcomes read as far as they have come; false when the connection broke.
    bool readOutcomes();
    void finish(const std::shared_ptr<PipelinedCall>& call, PipelinedCall::Outcome outcome);
    // Every statement under way cut off, the connection closed.
    void cutOff(const std::string& why);

    const std::string mUrl;
    pg_conn* mConnection = nullptr;
    // Statements prepared on this connection, by name.
    std::unordered_set<std::string> mPrepared;
    // Sent, in order, each with whether its preparation went before it.
    struct InFlight {
        std::shared_ptr<PipelinedCall> call;
        std::string prepared;
        bool preparationRead = true;
    };
    std::deque<InFlight> mInFlight;

    std::mutex mMutex;
    std::vector<std::shared_ptr<PipelinedCall>> mWaiting;
    bool mStopping = false;
    std::atomic<size_t> mUnderWay{0};
    // Written to wake the thread: a statement handed over, or the end.
    int mWake = -1;
    std::thread mThread;
};

} // namespace gameserver

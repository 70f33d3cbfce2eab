/*
 * Carries the statements of many threads over one PostgreSQL connection in pipeline mode. send()
 * queues a call and wakes the connection's own thread through an eventfd; serve() takes the queue,
 * sends it without waiting for earlier answers, and gives each result to the oldest call in
 * mInFlight, since answers arrive in the order of sending. finish() then releases the waiting
 * caller. The mutex guards only mWaiting and mStopping: once the thread runs, the connection,
 * mPrepared and mInFlight are its alone.
 */
#include "PipelinedConnection.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <libpq-fe.h>

#include <cstring>

#include "PostgresStatement.h"
#include "StorageUnavailable.h"

namespace gameserver {

namespace {

void ignoreNotice(void*, const char*) {}

bool isConflict(const PGresult* result) {
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    return state != nullptr && std::strcmp(state, "23505") == 0;
}

// The session ends with it: the backend was ended or the database shuts down.
bool endsTheSession(const PGresult* result) {
    // The non-localized field is read because the ordinary severity may be translated into the
    // server's language.
    const char* severity = PQresultErrorField(result, PG_DIAG_SEVERITY_NONLOCALIZED);
    return severity != nullptr && (std::strcmp(severity, "FATAL") == 0 || std::strcmp(severity, "PANIC") == 0);
}

std::vector<SqlRow> rowsOf(const PGresult* result) {
    std::vector<SqlRow> rows(static_cast<size_t>(PQntuples(result)));
    const int columns = PQnfields(result);
    for (size_t row = 0; row < rows.size(); ++row) {
        rows[row].reserve(static_cast<size_t>(columns));
        for (int column = 0; column < columns; ++column) {
            const int at = static_cast<int>(row);
            rows[row].emplace_back(PQgetisnull(result, at, column) ? std::nullopt
                                                                   : std::optional<std::string>(PQgetvalue(result, at, column)));
        }
    }
    return rows;
}

} // namespace

PipelinedConnection::PipelinedConnection(std::string url) : mUrl(std::move(url)) {
    if (!connect()) throw StorageUnavailable("the PostgreSQL database cannot be reached");
    mWake = eventfd(0, EFD_CLOEXEC);
    mThread = std::thread([this] { serve(); });
}

PipelinedConnection::~PipelinedConnection() {
    {
        std::lock_guard<std::mutex> hold(mMutex);
        mStopping = true;
    }
    // Written after mStopping is set, so the thread sees the flag once poll() returns. The eventfd
    // keeps the count, so a wake-up sent before poll() is not lost.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(mWake, &one, sizeof(one));
    mThread.join();
    ::close(mWake);
}

void PipelinedConnection::send(std::shared_ptr<PipelinedCall> call) {
    mUnderWay.fetch_add(1, std::memory_order_relaxed);
    bool wake = false;
    {
        std::lock_guard<std::mutex> hold(mMutex);
        // The thread takes all that waits each time it wakes: one wake-up for the first is enough.
        wake = mWaiting.empty();
        mWaiting.push_back(std::move(call));
    }
    if (wake) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(mWake, &one, sizeof(one));
    }
}

void PipelinedConnection::serve() {
    bool flushing = false;
    for (;;) {
        bool stopping = false;
        {
            std::lock_guard<std::mutex> hold(mMutex);
            stopping = mStopping;
        }
        if (stopping) break;
        const size_t before = mInFlight.size();
        sendWaiting();
        if (mConnection != nullptr && mInFlight.size() != before) {
            const int flushed = PQflush(mConnection);
            if (flushed < 0) cutOff(PQerrorMessage(mConnection));
            flushing = flushed == 1;
        }
        pollfd watched[2] = {{mWake, POLLIN, 0}, {-1, 0, 0}};
        if (mConnection != nullptr) watched[1] = {PQsocket(mConnection), static_cast<short>(POLLIN | (flushing ? POLLOUT : 0)), 0};
        if (poll(watched, mConnection != nullptr ? 2 : 1, -1) < 0) continue;
        if (watched[0].revents != 0) {
            // Reading resets the counter, however many posts it holds; left unread, it would make
            // each later poll() return at once.
            uint64_t posts = 0;
            [[maybe_unused]] const ssize_t read = ::read(mWake, &posts, sizeof(posts));
        }
        if (mConnection == nullptr || watched[1].revents == 0) continue;
        if (mInFlight.empty()) {
            // Nothing was asked: the database is closing the connection.
            close();
            continue;
        }
        if ((watched[1].revents & POLLOUT) != 0) {
            const int flushed = PQflush(mConnection);
            flushing = flushed == 1;
            if (flushed < 0) {
                cutOff(PQerrorMessage(mConnection));
                continue;
            }
        }
        if (PQconsumeInput(mConnection) == 0 || !readOutcomes()) cutOff(PQerrorMessage(mConnection));
    }
    std::vector<std::shared_ptr<PipelinedCall>> waiting;
    {
        std::lock_guard<std::mutex> hold(mMutex);
        waiting.swap(mWaiting);
    }
    // These were never sent, so they end as Unreachable; those in flight may have landed and end
    // as CutOff.
    for (const auto& call : waiting) finish(call, PipelinedCall::Outcome::Unreachable);
    cutOff("the server stops");
}

bool PipelinedConnection::connect() {
    mConnection = PQconnectdb(mUrl.c_str());
    // Non-blocking mode keeps a full socket from stalling the thread: what does not fit stays in
    // libpq until PQflush() sends it.
    if (PQstatus(mConnection) != CONNECTION_OK || PQenterPipelineMode(mConnection) == 0 ||
        PQsetnonblocking(mConnection, 1) != 0) {
        close();
        return false;
    }
    PQsetNoticeProcessor(mConnection, ignoreNotice, nullptr);
    return true;
}

void PipelinedConnection::close() {
    PQfinish(mConnection);
    mConnection = nullptr;
    // Prepared statements belong to the session, so a new connection must prepare them all again.
    mPrepared.clear();
}

void PipelinedConnection::sendWaiting() {
    std::vector<std::shared_ptr<PipelinedCall>> waiting;
    {
        std::lock_guard<std::mutex> hold(mMutex);
        waiting.swap(mWaiting);
    }
    if (waiting.empty()) return;
    if (mConnection == nullptr && !connect()) {
        for (const auto& call : waiting) {
            call->failure = "the PostgreSQL database cannot be reached";
            finish(call, PipelinedCall::Outcome::Unreachable);
        }
        return;
    }
    bool sent = true;
    for (auto& call : waiting) {
        InFlight flight{call, {}, true};
        if (sent) {
            const std::string name = preparedStatementName(call->sql);
            const int count = static_cast<int>(call->parameters.size());
            // True only for the first use on this connection. That call sends a preparation and an
            // execution together, and its results are the preparation's, the execution's and the
            // sync; later uses of the same SQL have only the last two.
            if (mPrepared.insert(name).second) {
                flight.prepared = name;
                flight.preparationRead = false;
                sent = PQsendPrepare(mConnection, name.c_str(), call->sql.c_str(), count, nullptr) == 1;
            }
            std::vector<const char*> values;
            values.reserve(call->parameters.size());
            for (const std::string& parameter : call->parameters) values.push_back(parameter.c_str());
            // Each statement has its own sync point, so an error skips nothing beyond that
            // statement.
            sent = sent && PQsendQueryPrepared(mConnection, name.c_str(), count, values.data(), nullptr, nullptr, 0) == 1 &&
                   PQpipelineSync(mConnection) == 1;
        }
        // Those after a failed send go with the cut-off ones: tried again all the same.
        mInFlight.push_back(std::move(flight));
    }
    if (!sent) cutOff(PQerrorMessage(mConnection));
}

bool PipelinedConnection::readOutcomes() {
    while (!mInFlight.empty() && PQisBusy(mConnection) == 0) {
        PGresult* result = PQgetResult(mConnection);
        // The end of one statement's results; its sync point follows.
        if (result == nullptr) continue;
        InFlight& head = mInFlight.front();
        PipelinedCall& call = *head.call;
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_PIPELINE_SYNC) {
            PQclear(result);
            // Moved out before the pop, which destroys what `head` and `call` refer to. The
            // outcome is still Done unless an error was noted on the way here.
            std::shared_ptr<PipelinedCall> done = std::move(head.call);
            mInFlight.pop_front();
            finish(done, done->outcome);
            continue;
        }
        if (status == PGRES_FATAL_ERROR) {
            const bool ends = endsTheSession(result);
            // Only the first error is kept: it is the cause of what follows.
            if (call.failure.empty()) {
                call.failure = PQresultErrorMessage(result);
                call.outcome = isConflict(result) ? PipelinedCall::Outcome::Conflict : PipelinedCall::Outcome::Refused;
            }
            // The statement does not exist after a failed preparation, so its name is forgotten
            // and a later call prepares it again.
            if (!head.preparationRead) mPrepared.erase(head.prepared);
            head.preparationRead = true;
            PQclear(result);
            // serve() then cuts off all calls in flight, this one included, which turns its
            // Refused into CutOff.
            if (ends) return false;
            continue;
        }
        if (!head.preparationRead) {
            head.preparationRead = true;
        } else if (status == PGRES_TUPLES_OK) {
            call.rows = rowsOf(result);
        }
        PQclear(result);
    }
    return PQstatus(mConnection) == CONNECTION_OK;
}

void PipelinedConnection::finish(const std::shared_ptr<PipelinedCall>& call, PipelinedCall::Outcome outcome) {
    call->outcome = outcome;
    mUnderWay.fetch_sub(1, std::memory_order_relaxed);
    // Comes last: the waiting thread may read the outcome and rows as soon as it is posted.
    call->finished.post();
}

// `why` is a string of its own, so libpq's message has been copied before close() frees the
// connection that held it.
void PipelinedConnection::cutOff(const std::string& why) {
    for (InFlight& flight : mInFlight) {
        flight.call->failure = why;
        finish(flight.call, PipelinedCall::Outcome::CutOff);
    }
    mInFlight.clear();
    if (mConnection != nullptr) close();
}

} // namespace gameserver

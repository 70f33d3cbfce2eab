// The lone statements of many threads sent together over a few PostgreSQL connections: each comes
// back with its own outcome whatever the others' were, one held up by a row lock keeps back none
// on the other connections, those under way on a connection cut off say so and the next goes out
// on a new connection, and none is sent on a connection the database closed while it was idle.
#include <gtest/gtest.h>

#include <pqxx/pqxx>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "PostgresCluster.h"
#include "PostgresPipeline.h"

namespace {

using gameserver::PipelinedCall;
using gameserver::PostgresPipeline;
using gameserver::SqlRow;
using Outcome = PipelinedCall::Outcome;

class PostgresPipelineTest : public testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        bool missing = false;
        mCluster = server_test::PostgresCluster::shared(whyNot, missing);
        if (mCluster == nullptr && missing) GTEST_SKIP() << whyNot;
        ASSERT_NE(mCluster, nullptr) << whyNot;
        mCluster->clear();
        run("CREATE TABLE counters (id INT PRIMARY KEY, value INT NOT NULL); INSERT INTO counters VALUES (1, 0)");
    }

    void run(const std::string& sql) const {
        pqxx::connection connection(mCluster->url());
        pqxx::nontransaction(connection).exec(sql);
    }

    // Statements of the pipeline waiting for a lock, once there are; false after ten seconds.
    bool waitForLockWaiters() const {
        pqxx::connection connection(mCluster->url());
        for (int tries = 0; tries < 1000; ++tries) {
            pqxx::nontransaction work(connection);
            if (work.exec("SELECT 1 FROM pg_locks WHERE NOT granted").size() > 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // The counter's row held by another connection until released.
    class RowHolder final {
    public:
        explicit RowHolder(const std::string& url) : mConnection(url), mWork(mConnection) {
            mWork.exec("SELECT value FROM counters WHERE id = 1 FOR UPDATE");
        }
        void release() { mWork.abort(); }

    private:
        pqxx::connection mConnection;
        pqxx::work mWork;
    };

    server_test::PostgresCluster* mCluster = nullptr;
};

TEST_F(PostgresPipelineTest, StatementsSentTogetherEachComeBackWithTheirOwnOutcome) {
    struct Case {
        std::string sql;
        Outcome outcome;
        bool answersItsParameter;
    };
    const std::vector<Case> cases = {
        {"SELECT $1::int", Outcome::Done, true},
        {"SELECT 1 / ($1::int - $1::int)", Outcome::Refused, false},
        {"INSERT INTO counters VALUES (1, $1::int)", Outcome::Conflict, false},
        {"SELEKT $1::int", Outcome::Refused, false},
        {"UPDATE counters SET value = value + 1 WHERE id = 1 AND $1::int >= 0", Outcome::Done, false},
    };
    // One connection, so that threads starting together share its flights.
    PostgresPipeline pipeline(mCluster->url(), 1);
    constexpr int kThreads = 50;
    std::atomic<int> ready{0};
    std::vector<std::shared_ptr<PipelinedCall>> calls(kThreads);
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index) {
        threads.emplace_back([&, index] {
            ++ready;
            while (ready < kThreads) std::this_thread::yield();
            calls[index] = pipeline.run(cases[index % cases.size()].sql, {std::to_string(index)});
        });
    }
    for (auto& thread : threads) thread.join();

    int updates = 0;
    for (int index = 0; index < kThreads; ++index) {
        const Case& expected = cases[index % cases.size()];
        SCOPED_TRACE(expected.sql + " with " + std::to_string(index));
        EXPECT_EQ(calls[index]->outcome, expected.outcome) << calls[index]->failure;
        if (expected.answersItsParameter) {
            EXPECT_EQ(calls[index]->rows, (std::vector<SqlRow>{{std::to_string(index)}}));
        }
        if (expected.outcome == Outcome::Done && !expected.answersItsParameter) ++updates;
    }
    const auto counter = pipeline.run("SELECT value FROM counters WHERE id = 1", {});
    EXPECT_EQ(counter->rows, (std::vector<SqlRow>{{std::to_string(updates)}})) << "each update its own commit";
}

TEST_F(PostgresPipelineTest, AStatementWaitingForARowLockKeepsBackNoneOnTheOtherConnections) {
    PostgresPipeline pipeline(mCluster->url(), 2);
    RowHolder holder(mCluster->url());
    auto waiting = std::async(std::launch::async, [&] {
        return pipeline.run("UPDATE counters SET value = value + 1 WHERE id = 1", {});
    });
    ASSERT_TRUE(waitForLockWaiters());

    auto others = std::async(std::launch::async, [&] {
        int answered = 0;
        for (int index = 0; index < 20; ++index) answered += pipeline.run("SELECT $1::int", {"7"})->outcome == Outcome::Done;
        return answered;
    });
    // Generous: they take milliseconds unless they wait for the lock too.
    const bool answeredWhileHeld = others.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    holder.release();
    ASSERT_TRUE(answeredWhileHeld) << "statements waited behind the one held by the lock";
    EXPECT_EQ(others.get(), 20);
    EXPECT_EQ(waiting.get()->outcome, Outcome::Done);
}

TEST_F(PostgresPipelineTest, StatementsUnderWayOnAConnectionCutOffSaySoAndTheNextGoesOutOnANewOne) {
    PostgresPipeline pipeline(mCluster->url(), 1);
    RowHolder holder(mCluster->url());
    // The first waits for the row; the others are sent behind it on the same connection.
    std::vector<std::future<std::shared_ptr<PipelinedCall>>> underWay;
    for (int index = 0; index < 3; ++index) {
        underWay.push_back(std::async(std::launch::async, [&] {
            return pipeline.run("UPDATE counters SET value = value + 1 WHERE id = 1", {});
        }));
    }
    ASSERT_TRUE(waitForLockWaiters());
    run("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE wait_event_type = 'Lock'");
    for (auto& call : underWay) EXPECT_EQ(call.get()->outcome, Outcome::CutOff);
    holder.release();

    const auto next = pipeline.run("SELECT value FROM counters WHERE id = 1", {});
    EXPECT_EQ(next->outcome, Outcome::Done) << next->failure;
    EXPECT_EQ(next->rows, (std::vector<SqlRow>{{std::string("0")}}));
}

TEST_F(PostgresPipelineTest, AConnectionTheDatabaseClosedWhileIdleIsMadeAgainBeforeAnythingIsSentOnIt) {
    PostgresPipeline pipeline(mCluster->url(), 1);
    ASSERT_EQ(pipeline.run("SELECT 1", {})->outcome, Outcome::Done);
    ASSERT_TRUE(mCluster->restart());

    const auto afterRestart = pipeline.run("UPDATE counters SET value = value + 1 WHERE id = 1", {});
    EXPECT_EQ(afterRestart->outcome, Outcome::Done) << "not sent on the closed connection: " << afterRestart->failure;
}

} // namespace

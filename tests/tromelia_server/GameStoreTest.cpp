// The store on SQLite and on PostgreSQL alike: players made once, gifts listed by a check and
// delivered by the report after it, exactly those and exactly once, reports kept, the schema
// migrated once.
#include <gtest/gtest.h>

#include <openssl/sha.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <regex>
#include <thread>
#include <vector>

#include "SchemaMigrations.h"
#include "SqlTransaction.h"
#include "StoreBackends.h"

namespace {

using gameserver::GameStore;
using gameserver::ListedGift;
using gameserver::PlayerVisit;
using server_test::BackendTest;

// A login with the fields these tests do not vary already filled in; `at` is the time the store
// records for it.
PlayerVisit visit(const std::string& userId, const std::string& info = "シナリオ: 0", int64_t at = 1000) {
    return {userId, info, "1.0.0", "Desktop", "Linux", at};
}

// Keeps the order of the gifts, so comparing the result checks their order as well as their
// amounts.
std::vector<int64_t> gems(const std::vector<ListedGift>& gifts) {
    std::vector<int64_t> values;
    for (const ListedGift& gift : gifts) values.push_back(gift.gems);
    return values;
}

// The key the store keeps a user id under.
std::string sha256Hex(const std::string& text) {
    // Computed here and not asked of the store, so tests that write rows or call SQL directly can
    // name a player by key.
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    // Two digits for each of the 32 bytes and one place for the closing zero: 65 characters.
    char hex[2 * SHA256_DIGEST_LENGTH + 1];
    // Each call writes two digits and a zero, and the next call overwrites that zero. The last one
    // lands at index 64, the extra place.
    for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return hex;
}

// Empty, but needed: it gives these tests a suite name of their own, which is instantiated at the
// end for each of the backends.
class GameStoreTest : public BackendTest {};

TEST_P(GameStoreTest, TheFirstLoginMakesThePlayerAndEveryLoginIsRecordedUnderTheSameSupportId) {
    auto store = openStore();
    const std::string first = store->login(visit("user-a", "シナリオ: 0", 1000));
    EXPECT_TRUE(std::regex_match(first, std::regex("[2-9A-HJ-NP-Z]{4}-[2-9A-HJ-NP-Z]{4}"))) << first;
    // The same user id gives the same support id, while the info and the time of the later visit
    // replace the earlier ones; createdAt stays at 1000.
    EXPECT_EQ(store->login(visit("user-a", "シナリオ: 3", 2000)), first);
    EXPECT_NE(store->login(visit("user-b")), first);

    const auto players = store->players(first);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].logins, 2);
    EXPECT_EQ(players[0].createdAt, 1000);
    EXPECT_EQ(players[0].lastLoginAt, 2000);
    EXPECT_EQ(players[0].info, "シナリオ: 3");
    EXPECT_EQ(store->players(std::nullopt).size(), 2u);
}

TEST_P(GameStoreTest, AReportDeliversExactlyTheGiftsTheLastCheckListedAndOnlyOnce) {
    auto store = openStore();
    const std::string player = store->login(visit("user-a"));
    ASSERT_TRUE(store->grant(player, 5, "apology", 1100));
    ASSERT_TRUE(store->grant(player, 3, "", 1101));
    // The result is an optional: no value means an unknown player, an empty list a player with
    // nothing to come. The dereference relies on the login above.
    EXPECT_EQ(gems(*store->checkGifts("user-a", 1200)), (std::vector<int64_t>{5, 3}));
    // Granted between the check and the report: not listed, so not delivered by this report.
    ASSERT_TRUE(store->grant(player, 2, "late", 1250));
    EXPECT_EQ(gems(*store->deliverListed("user-a", 1300)), (std::vector<int64_t>{5, 3}));
    EXPECT_TRUE(store->deliverListed("user-a", 1301)->empty()) << "a replayed report delivers nothing";
    // The late gift was not lost, only left for the next check to list.
    EXPECT_EQ(gems(*store->checkGifts("user-a", 1400)), (std::vector<int64_t>{2}));
    EXPECT_EQ(gems(*store->deliverListed("user-a", 1500)), (std::vector<int64_t>{2}));
    EXPECT_TRUE(store->checkGifts("user-a", 1600)->empty());

    const auto gifts = store->gifts(player);
    ASSERT_EQ(gifts.size(), 3u);
    // The two gifts listed together carry the time of the report that delivered them, not of the
    // check; the late one carries that of the second report.
    EXPECT_EQ(gifts[0].deliveredAt, 1300);
    EXPECT_EQ(gifts[1].deliveredAt, 1300);
    EXPECT_EQ(gifts[2].deliveredAt, 1500);
    EXPECT_EQ(gifts[0].note, "apology");
}

TEST_P(GameStoreTest, AGiftStaysToComeUntilAReportFollowsACheckThatListedIt) {
    auto store = openStore();
    const std::string player = store->login(visit("user-a"));
    store->login(visit("user-b"));
    ASSERT_TRUE(store->grant(player, 4, "", 1100));
    // The gift exists, but no check has listed it yet, so there is nothing the game could have
    // received.
    EXPECT_TRUE(store->deliverListed("user-a", 1150)->empty()) << "a report without a check";
    ASSERT_EQ(gems(*store->checkGifts("user-a", 1200)), (std::vector<int64_t>{4}));
    EXPECT_TRUE(store->gifts(player)[0].listed);
    // Listings belong to one player: user-b is known, so the answer is an empty list, and user-a's
    // gift stays listed.
    EXPECT_TRUE(store->deliverListed("user-b", 1250)->empty()) << "another player's report";
    // A second check lists again; the game replaces what it had pending with it.
    EXPECT_EQ(gems(*store->checkGifts("user-a", 1300)), (std::vector<int64_t>{4}));
    // Being listed twice does not count as delivery, so a game that stops before its report can
    // ask again.
    EXPECT_FALSE(store->gifts(player)[0].deliveredAt);
    EXPECT_EQ(gems(*store->deliverListed("user-a", 1400)), (std::vector<int64_t>{4}));
    // Delivery ends the listing, so a gift is not both listed and delivered.
    EXPECT_FALSE(store->gifts(player)[0].listed);
}

TEST_P(GameStoreTest, AUserIdThatNeverCameHasNoGiftsToCheckOrReport) {
    auto store = openStore();
    // No value at all, as opposed to the empty list a known player gets; the endpoints' tests
    // expect 404 for such a player.
    EXPECT_FALSE(store->checkGifts("stranger", 1000));
    EXPECT_FALSE(store->deliverListed("stranger", 1000));
    // Has the form of a support id but belongs to nobody, so the grant reports failure and makes
    // no player.
    EXPECT_FALSE(store->grant("ZZZZ-ZZZZ", 5, "", 1000));
    EXPECT_TRUE(store->players(std::nullopt).empty()) << "nothing was made by asking";
}

TEST_P(GameStoreTest, AnErrorReportBeforeTheFirstLoginMakesThePlayerItsLoginThenFinds) {
    auto store = openStore();
    // An unreadable save can be reported before any login, so storing the error makes the player,
    // and the support id given here has to be the one the later login returns.
    const std::string reported = store->storeError("user-a", "load_error", "1", 900);
    EXPECT_EQ(store->storeError("user-a", "load_error", "2", 950), reported);
    EXPECT_EQ(store->login(visit("user-a")), reported);
    store->storeError("user-b", "load_error", "1", 1200);

    // The bound is inclusive: of the errors at 900, 950 and 1200, the last two are returned,
    // oldest first.
    const auto errors = store->errors(950);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].supportId, reported);
    EXPECT_EQ(errors[0].errorType, "load_error");
    EXPECT_EQ(errors[0].value, "2");
    EXPECT_EQ(errors[0].reportedAt, 950);
    EXPECT_NE(errors[1].supportId, reported);
    EXPECT_EQ(store->errors(0).size(), 3u);
}

TEST_P(GameStoreTest, TextsAreStoredAsSentWhateverTheyHold) {
    auto store = openStore();
    // Holds a quote that would end an SQL literal, a backslash, and the parameter marks $1 and ?1.
    // It comes back unchanged only if texts are passed as parameters and not pasted into the
    // statement.
    const std::string hostile = "x'); DROP TABLE players; -- \" \\ $1 ?1";
    const std::string player = store->login(visit(hostile, hostile));
    store->storeError(hostile, hostile, "シナリオ\n" + hostile, 1000);
    ASSERT_TRUE(store->grant(player, 1, hostile, 1000));
    EXPECT_EQ(store->players(player).at(0).info, hostile);
    EXPECT_EQ(store->errors(0).at(0).value, "シナリオ\n" + hostile);
    EXPECT_EQ(store->gifts(player).at(0).note, hostile);
    // The same odd user id must lead to the same player again, so it has to be turned into its key
    // the same way each time.
    EXPECT_EQ(store->login(visit(hostile)), player);
}

TEST_P(GameStoreTest, ReopeningMigratesNothingAgainAndKeepsEverything) {
    std::string player;
    {
        // The braces close this store before the next one opens, so what is found afterwards was
        // really in the database and not in memory.
        auto store = openStore();
        EXPECT_EQ(store->schemaVersion(), GameStore::latestSchemaVersion());
        player = store->login(visit("user-a"));
        ASSERT_TRUE(store->grant(player, 7, "", 1000));
    }
    auto reopened = openStore();
    // The version is unchanged and the gift of 7 is still to come, so the opening neither ran the
    // scripts again nor emptied the tables.
    EXPECT_EQ(reopened->schemaVersion(), GameStore::latestSchemaVersion());
    EXPECT_EQ(reopened->login(visit("user-a")), player);
    EXPECT_EQ(gems(*reopened->checkGifts("user-a", 1100)), (std::vector<int64_t>{7}));
}

TEST_P(GameStoreTest, ADatabaseOfANewerServerIsLeftAlone) {
    {
        // Opened once first, so that the schema_migrations table exists for the insert below.
        auto store = openStore();
        store->login(visit("user-a"));
    }
    std::string error;
    auto database = gameserver::StorageUrl::parse(mUrl, error)->open(1);
    database->transact([](gameserver::SqlTransaction& tx) {
        // Claims a version one above the latest known here, as a newer server would have left it.
        tx.run("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)",
               {GameStore::latestSchemaVersion() + 1, int64_t{0}});
    });
    // The constructor itself has to throw, so no store exists that could work on a schema it does
    // not know.
    EXPECT_THROW(GameStore{std::move(database)}, std::runtime_error);
}

TEST_P(GameStoreTest, AListingLeftByTheFirstSchemaIsDeliveredByTheFirstReportAfterTheUpgrade) {
    std::string error;
    // Opens the database without a GameStore, whose constructor would bring the schema up to date
    // before the old rows could be written.
    auto database = gameserver::StorageUrl::parse(mUrl, error)->open(1);
    database->transact([&](gameserver::SqlTransaction& tx) {
        tx.run("CREATE TABLE schema_migrations (version BIGINT PRIMARY KEY, applied_at BIGINT NOT NULL)");
        // The script has {id} where the two databases differ in how they declare a self-numbering
        // key; idColumn() supplies the text for the one in use. The braces are escaped because
        // they mean repetition in a regular expression.
        tx.runScript(std::regex_replace(gameserver::SchemaMigrations::scripts().at(0).tables, std::regex("\\{id\\}"),
                                        database->idColumn()));
        // Records the first version alone, so the constructor below still has the later migrations
        // to run.
        tx.run("INSERT INTO schema_migrations (version, applied_at) VALUES (1, 0)");
        // user-a checked twice; its last check listed the gift of 5; the gift of 2 came after it.
        tx.run("INSERT INTO players (user_key, support_id, created_at, checks) VALUES ($1, 'K7PX-M3QD', 0, 2)",
               {sha256Hex("user-a")});
        // In fresh tables the ids count from 1: the gift of 5 becomes gift 1 and the gift of 2
        // becomes gift 2. The row in listed_gifts therefore points at the gift of 5.
        tx.run("INSERT INTO gifts (player_id, gems, granted_at) VALUES (1, 5, 0), (1, 2, 0)");
        tx.run("INSERT INTO listed_gifts (player_id, gift_id) VALUES (1, 1)");
    });
    // The upgrade happens in this constructor, and has to carry the old listing over into the new
    // form.
    GameStore store(std::move(database));
    EXPECT_EQ(store.schemaVersion(), GameStore::latestSchemaVersion());
    const auto gifts = store.gifts("K7PX-M3QD");
    ASSERT_EQ(gifts.size(), 2u);
    EXPECT_TRUE(gifts[0].listed);
    EXPECT_FALSE(gifts[1].listed);
    // Delivers 5 without a new check, because the listing made before the upgrade still counts;
    // the gift of 2 waits for the check after it.
    EXPECT_EQ(gems(*store.deliverListed("user-a", 1000)), (std::vector<int64_t>{5}));
    EXPECT_EQ(gems(*store.checkGifts("user-a", 1100)), (std::vector<int64_t>{2}));
}

TEST_P(GameStoreTest, TwoReportsRacingDeliverEachGiftOnce) {
    auto store = openStore();
    const std::string player = store->login(visit("user-a"));
    constexpr int kRounds = 20;
    // Atomic because both threads of a round add to it.
    std::atomic<int64_t> delivered{0};
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(store->grant(player, 1, "", 1000 + round));
        ASSERT_EQ(store->checkGifts("user-a", 1000 + round)->size(), 1u);
        std::vector<std::thread> reports;
        for (int i = 0; i < 2; ++i) {
            reports.emplace_back([&] {
                delivered += static_cast<int64_t>(store->deliverListed("user-a", 2000 + round)->size());
            });
        }
        // Joined before the assertion: leaving the loop with a running thread in the vector would
        // end the process.
        for (auto& report : reports) report.join();
        // One gift a round, so the total after round 0 is 1. If both reports had delivered it, the
        // total would be 2; if neither had, 0.
        ASSERT_EQ(delivered.load(), round + 1) << "round " << round;
    }
    for (const auto& gift : store->gifts(player)) EXPECT_TRUE(gift.deliveredAt) << gift.id;
}

TEST_P(GameStoreTest, ChecksRacingReportsAndGrantsNeverDeliverAGiftTwiceOrLoseOne) {
    auto store = openStore();
    const std::string player = store->login(visit("user-a"));
    constexpr int kGifts = 30;
    std::atomic<bool> granting{true};
    std::atomic<int64_t> delivered{0};
    // Plays support, granting gifts while the games below check and report.
    std::thread support([&] {
        for (int i = 0; i < kGifts; ++i) store->grant(player, 1, "", 1000 + i);
        // Cleared only after the last grant, so a game that sees it false knows that the number of
        // gifts is final.
        granting = false;
    });
    std::vector<std::thread> games;
    for (int i = 0; i < 3; ++i) {
        games.emplace_back([&] {
            // Bounded: the grants end after kGifts, and a few rounds after that collect the rest.
            for (int round = 0; round < 400 && (granting || delivered < kGifts); ++round) {
                // The three threads share one user id, so a report may deliver what another
                // thread's check listed. That is allowed; what counts is the sum.
                store->checkGifts("user-a", 2000);
                delivered += static_cast<int64_t>(store->deliverListed("user-a", 3000)->size());
            }
        });
    }
    support.join();
    for (auto& game : games) game.join();
    // Fewer than 30 would mean a gift lost, more than 30 one delivered twice.
    EXPECT_EQ(delivered.load(), kGifts);
    for (const auto& gift : store->gifts(player)) EXPECT_TRUE(gift.deliveredAt) << gift.id;
}

// What PostgreSQL alone has: other processes' transactions meeting the store's (SQLite's single
// writer keeps them apart) and connections cut off while a statement runs.
class PostgresStoreTest : public BackendTest {
protected:
    // A separate database object with its own connection, so that its transactions meet the
    // store's as those of another process would.
    std::unique_ptr<gameserver::SqlDatabase> openDatabase() const {
        std::string error;
        return gameserver::StorageUrl::parse(mUrl, error)->open(1);
    }
    // Another process holding the player's row until released, so that the store's statements
    // on it wait.
    class RowHolder final {
    public:
        // The constructor returns only once the row is locked, so whatever the test starts next is
        // sure to find it held.
        RowHolder(std::unique_ptr<gameserver::SqlDatabase> database, const std::string& supportId)
            : mDatabase(std::move(database)), mThread([this, supportId] {
                  mDatabase->transact([&](gameserver::SqlTransaction& tx) {
                      // FOR UPDATE locks the row until the transaction ends, and the loop below
                      // keeps the transaction open until release().
                      tx.run("SELECT id FROM players WHERE support_id = $1 FOR UPDATE", {supportId});
                      mHeld = true;
                      while (!mReleased) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                  });
              }) {
            while (!mHeld) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Also releases when an assertion leaves the test early; otherwise the row would stay
        // locked and the thread unjoined.
        ~RowHolder() { release(); }
        // May be called more than once: the second time the thread is no longer joinable, so the
        // destructor after an explicit release does nothing further.
        void release() {
            mReleased = true;
            if (mThread.joinable()) mThread.join();
        }

    private:
        std::unique_ptr<gameserver::SqlDatabase> mDatabase;
        std::atomic<bool> mHeld{false};
        std::atomic<bool> mReleased{false};
        // Must stay the last member. The thread starts in the initialiser list and uses the
        // database and both flags, which are initialised first because they are declared first.
        std::thread mThread;
    };

    // Threads of this database waiting for a lock, once `count` of them do; false after ten seconds.
    bool waitForLockWaiters(int64_t count) const {
        // Needs its own connection, since those under observation are stuck waiting.
        auto database = openDatabase();
        for (int tries = 0; tries < 1000; ++tries) {
            int64_t waiting = 0;
            database->transact([&](gameserver::SqlTransaction& tx) {
                // Values arrive as optional text, so the count is unwrapped and then parsed.
                waiting = std::stoll(*tx.run("SELECT COUNT(*) FROM pg_locks WHERE NOT granted").at(0)[0]);
            });
            if (waiting >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_P(PostgresStoreTest, AReportThatWaitedForACheckDeliversWhatThatCheckListed) {
    auto store = openStore();
    const std::string player = store->login(visit("user-a"));
    ASSERT_TRUE(store->grant(player, 5, "", 1000));

    // Taken before either thread starts, so that both must queue for the row.
    RowHolder holder(openDatabase(), player);
    std::optional<std::vector<ListedGift>> listed;
    std::thread check([&] { listed = store->checkGifts("user-a", 1100); });
    // The report starts only after the check is seen waiting, which fixes their order in the
    // queue. Started together, the report might come first and rightly deliver nothing.
    const bool checkWaits = waitForLockWaiters(1);
    std::optional<std::vector<ListedGift>> delivered;
    std::thread report([&] { delivered = store->deliverListed("user-a", 1200); });
    const bool reportWaits = waitForLockWaiters(2);
    // Released and joined before the assertion on the waits, because the threads write to local
    // variables and must be finished before the test can return.
    holder.release();
    check.join();
    report.join();
    ASSERT_TRUE(checkWaits && reportWaits) << "the check and the report did not both wait for the row";

    EXPECT_EQ(gems(*listed), (std::vector<int64_t>{5}));
    // The report began before the check had listed anything. It delivers the 5 only if it looks
    // for listings after it has the row, and not as things stood when it started.
    EXPECT_EQ(gems(*delivered), (std::vector<int64_t>{5})) << "the report saw the listing of the check before it";
    EXPECT_TRUE(store->gifts(player).at(0).deliveredAt);
}

TEST_P(PostgresStoreTest, AReportWhoseConnectionIsCutOffIsMadeAgainAndDelivers) {
    auto store = openStore();
    const std::string player = store->login(visit("user-a"));
    ASSERT_TRUE(store->grant(player, 5, "", 1000));
    ASSERT_EQ(gems(*store->checkGifts("user-a", 1100)), (std::vector<int64_t>{5}));

    RowHolder holder(openDatabase(), player);
    std::optional<std::vector<ListedGift>> delivered;
    std::string failure;
    // An exception that escaped a thread would end the process, so its text is kept and examined
    // after the join.
    std::thread report([&] {
        try {
            delivered = store->deliverListed("user-a", 1200);
        } catch (const std::exception& error) {
            failure = error.what();
        }
    });
    // The report must be inside its statement, waiting for the row, before its connection is cut;
    // otherwise there would be nothing to interrupt.
    ASSERT_TRUE(waitForLockWaiters(1));
    auto database = openDatabase();
    database->transact([](gameserver::SqlTransaction& tx) {
        // Picks the session by the text of its statement. This query contains that text too, but
        // it is not waiting for a lock, so the second condition keeps it from ending itself.
        tx.run("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE query LIKE '%deliver_listed%' "
               "AND wait_event_type = 'Lock'");
    });
    // Made again on a new connection, it waits for the row as the first did.
    const bool madeAgain = waitForLockWaiters(1);
    holder.release();
    report.join();
    ASSERT_TRUE(madeAgain);
    // The cut connection must not reach the caller as an error: the store makes the call again by
    // itself.
    ASSERT_EQ(failure, "");
    EXPECT_EQ(gems(*delivered), (std::vector<int64_t>{5}));
    EXPECT_TRUE(store->deliverListed("user-a", 1300)->empty()) << "delivered once";
}

TEST_P(PostgresStoreTest, AReportMadeAgainWithItsTokenAnswersWhatItDeliveredAndNothingMore) {
    auto store = openStore();
    const std::string player = store->login(visit("user-a"));
    ASSERT_TRUE(store->grant(player, 5, "", 1000));
    ASSERT_EQ(gems(*store->checkGifts("user-a", 1100)), (std::vector<int64_t>{5}));
    // Granted after the check: not this report's to deliver, whichever run answers.
    ASSERT_TRUE(store->grant(player, 2, "", 1150));

    // Calls the SQL function directly, because deliverListed() takes no token and a test could not
    // repeat one through it.
    auto database = openDatabase();
    const auto report = [&](const std::string& token) {
        // The arguments are the player's key, the time of delivery and the token that tells one
        // report from another.
        return database->runAlone("SELECT gift_gems FROM deliver_listed($1, $2, $3)",
                                  {sha256Hex("user-a"), int64_t{1200}, token});
    };
    // One row with one column; numbers come back as text, hence "5" and not 5.
    const std::vector<gameserver::SqlRow> five{{std::string("5")}};
    EXPECT_EQ(report("token-a"), five);
    // Repeating the token is what makes a retry harmless: if the reply was lost after the delivery
    // was stored, asking again still tells which gems were delivered.
    EXPECT_EQ(report("token-a"), five) << "the same report made again answers the same";
    // Nothing to deliver is one row holding null, not an empty result. The gift of 2 stays out of
    // it as well, since no check has listed it.
    EXPECT_EQ(report("token-b"), (std::vector<gameserver::SqlRow>{{std::nullopt}})) << "another delivers nothing";
}

// The backend's name becomes the end of each test's name, so a failure shows which database it
// came from. GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Backends, GameStoreTest, server_test::kBackends,
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
// PostgreSQL alone, as these tests need row locks and the pg_ views and functions.
INSTANTIATE_TEST_SUITE_P(Backends, PostgresStoreTest, testing::Values(std::string("postgresql")),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace

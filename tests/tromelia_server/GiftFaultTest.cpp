// A gift is never lost and never given twice, whatever happens between the check that lists it and
// the report that delivers it: the server killed outright, its PostgreSQL database restarted or
// gone, two reports racing. Played against the real server program on loopback.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "GameClient.h"
#include "ServerProcess.h"
#include "ServerSalt.h"
#include "StoreBackends.h"

namespace {

using nlohmann::json;
using server_test::GameClient;
using server_test::ServerProcess;

// Taken from ServerSalt itself, so the tests keep no second copy of the text in step by hand.
const std::string kSalt = gameserver::ServerSalt::builtIn().text();
// Compared with the whole answer to a check, so a missing, extra or changed event fails. Its 5
// must match the amount that every grant below passes.
const json kFiveGems = json::parse(R"([{"event":"add_gem","value":5}])");

class GiftFaultTest : public server_test::BackendTest {
protected:
    // Each call passes the same mUrl, so a second server finds what the first one stored. A
    // function that returns a value cannot use ASSERT_NE, so callers check the port again before
    // going on.
    std::unique_ptr<ServerProcess> startServer() {
        auto server = std::make_unique<ServerProcess>(mUrl, mDirectory.file("server.log"));
        EXPECT_NE(server->port(), 0) << "the server did not start; see " << mDirectory.file("server.log");
        return server;
    }
    // A player that logged in, with one gift of 5 gems granted: the store as support's tool sees it.
    std::string playerWithAGift(const GameClient& game) {
        // The login has to come first: its answer carries the support id that the grant needs.
        const auto login = game.login();
        EXPECT_EQ(login.status, 200);
        const std::string supportId = login.body.value("support_id", "");
        mStore = openStore();
        EXPECT_TRUE(mStore->grant(supportId, 5, "", 1000));
        return supportId;
    }
    // The size is asserted before gifts[0] is read. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void expectDeliveredOnce(const std::string& supportId) {
        const auto gifts = mStore->gifts(supportId);
        ASSERT_EQ(gifts.size(), 1u);
        EXPECT_TRUE(gifts[0].deliveredAt);
    }

    // Null until playerWithAGift opens it. It reaches the storage directly, beside the server, so
    // gifts can be granted and read back without going through the game's requests.
    std::unique_ptr<gameserver::GameStore> mStore;
};

TEST_P(GiftFaultTest, AServerKilledBetweenTheCheckAndTheReportListsTheGiftAgainAndDeliversItOnce) {
    auto server = startServer();
    ASSERT_NE(server->port(), 0);
    const GameClient game(server->port(), "user-a", kSalt);
    const std::string supportId = playerWithAGift(game);
    ASSERT_EQ(game.check().body, kFiveGems);
    server->kill();
    EXPECT_EQ(game.report().status, 0) << "the report finds no server: the game keeps the gift pending";

    server = startServer();
    // The new server picks its own port, so the old client cannot be reused. The same user must
    // get the same support id back, or the gift would be looked for under another player.
    const GameClient again(server->port(), "user-a", kSalt);
    ASSERT_EQ(again.login().body.value("support_id", ""), supportId);
    EXPECT_EQ(again.check().body, kFiveGems) << "still to come after the crash";
    EXPECT_EQ(again.report().body, json::parse(R"({"delivered":1})"));
    EXPECT_EQ(again.check().body, json::array());
    expectDeliveredOnce(supportId);
}

TEST_P(GiftFaultTest, TwoReportsRacingDeliverTheListedGiftsOnce) {
    auto server = startServer();
    ASSERT_NE(server->port(), 0);
    const GameClient game(server->port(), "user-a", kSalt);
    const std::string supportId = playerWithAGift(game);
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        // Round 0 uses the gift from playerWithAGift and rounds 1 to 9 grant their own, which
        // makes the 10 gifts counted at the end.
        if (round > 0) {
            ASSERT_TRUE(mStore->grant(supportId, 5, "", 1000 + round));
        }
        ASSERT_EQ(game.check().body, kFiveGems) << round;
        // Sized before the threads start, as each one writes through a reference to its element.
        // The answers are read only after both joins, and no ASSERT stands between start and join:
        // leaving with a joinable thread would end the program.
        std::vector<server_test::Answer> answers(2);
        std::vector<std::thread> reports;
        for (auto& answer : answers) reports.emplace_back([&game, &answer] { answer = game.report(); });
        for (auto& report : reports) report.join();
        ASSERT_EQ(answers[0].status, 200);
        ASSERT_EQ(answers[1].status, 200);
        // One report must count 1 and the other 0, in either order. A gift delivered twice would
        // give 1 + 1 = 2, a lost one 0 + 0 = 0.
        EXPECT_EQ(answers[0].body.value("delivered", -1) + answers[1].body.value("delivered", -1), 1) << round;
    }
    const auto gifts = mStore->gifts(supportId);
    ASSERT_EQ(gifts.size(), static_cast<size_t>(kRounds));
    for (const auto& gift : gifts) EXPECT_TRUE(gift.deliveredAt) << gift.id;
}

// An embedded SQLite file has no database server to restart: this one is PostgreSQL's alone.
class DatabaseFaultTest : public GiftFaultTest {};

TEST_P(DatabaseFaultTest, ADatabaseRestartedOrGoneBetweenTheCheckAndTheReportLosesNoGift) {
    auto server = startServer();
    ASSERT_NE(server->port(), 0);
    const GameClient game(server->port(), "user-a", kSalt);
    const std::string supportId = playerWithAGift(game);
    // Closed so that no connection of the test's own spans the restart; a new store is opened when
    // one is needed again.
    mStore.reset();

    ASSERT_EQ(game.check().body, kFiveGems);
    ASSERT_TRUE(mCluster->restart());
    // Every pooled connection broke with the restart; the report gets a new one.
    EXPECT_EQ(game.report().body, json::parse(R"({"delivered":1})"));

    mStore = openStore();
    ASSERT_TRUE(mStore->grant(supportId, 5, "", 2000));
    mStore.reset();
    ASSERT_EQ(game.check().body, kFiveGems);
    // Until start() below, only EXPECTs are used: the cluster is shared by the whole test program,
    // and leaving here would keep it stopped for later tests. It starts again on the same port, so
    // the running server's URL still holds.
    ASSERT_TRUE(mCluster->stop());
    const auto refused = game.report();
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(refused.body, json::parse(R"({"error":"storage_unavailable"})"));
    ASSERT_TRUE(mCluster->start());
    EXPECT_EQ(game.check().body, kFiveGems) << "the gift the failed report left is listed again";
    EXPECT_EQ(game.report().body, json::parse(R"({"delivered":1})"));
    EXPECT_EQ(game.check().body, json::array());
    mStore = openStore();
    for (const auto& gift : mStore->gifts(supportId)) EXPECT_TRUE(gift.deliveredAt) << gift.id;
}

INSTANTIATE_TEST_SUITE_P(Backends, GiftFaultTest, server_test::kBackends,
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
// Tests belong to the fixture they name, so deriving from GiftFaultTest reuses its helpers without
// running its tests a second time here.
INSTANTIATE_TEST_SUITE_P(Backends, DatabaseFaultTest, testing::Values(std::string("postgresql")),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace

// The four endpoints answered as the game reads them, on SQLite: a login's support id, a check's
// add_gem events, a report's delivery, a stored error; and a refused request changes nothing.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "../base/TempDirectory.h"
#include "GameEndpoints.h"
#include "GameRequestBody.h"
#include "SqliteDatabase.h"

namespace {

using gameserver::GameEndpoints;
using nlohmann::json;

// Text of the same built-in salt that mEndpoints is constructed with, so the hash that gameBody()
// writes agrees with the one the endpoints work out. It is read while globals are initialised, so
// builtIn() must work before main() runs.
const std::string kSalt = gameserver::ServerSalt::builtIn().text();

// Calls the endpoints directly, with no HTTP in between, and reads the effects back through the
// same store.
class GameEndpointsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(mDirectory.path().empty()); }

    // Signs for `user`, so that a test can act as another installation by name alone.
    gameserver::EndpointReply post(const std::string& path, server_test::Fields own = {},
                                   const std::string& user = "user-a") {
        return mEndpoints.handle(path, server_test::gameBody(std::move(own), user, kSalt));
    }
    // Gives "" if the reply is an object without a support_id. A body that is not JSON, or not an
    // object, throws and fails the test.
    std::string login(const std::string& user = "user-a") {
        const auto reply = post(GameEndpoints::kLoginPath, {{"info", "シナリオ: 1"}}, user);
        return json::parse(reply.body).value("support_id", "");
    }

    // Declared first and so destroyed last: the database file lies inside this folder, and
    // mEndpoints below is built on mStore. Reordering these members would break both.
    testing_support::TempDirectory mDirectory;
    gameserver::GameStore mStore{std::make_unique<gameserver::SqliteDatabase>(mDirectory.file("server.db"))};
    // The endpoints get their time from here through the lambda, so recorded times can be compared
    // exactly instead of within a tolerance.
    int64_t mNow = 1767225600;
    GameEndpoints mEndpoints{mStore, gameserver::ServerSalt::builtIn(), [this] { return mNow; }};
};

TEST_F(GameEndpointsTest, ALoginAnswersTheSupportIdAndRecordsTheVisit) {
    const auto reply = post(GameEndpoints::kLoginPath, {{"info", "シナリオ: 3"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    const json body = json::parse(reply.body);
    ASSERT_TRUE(body.is_object() && body["support_id"].is_string()) << reply.body;
    const auto players = mStore.players(body["support_id"].get<std::string>());
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].info, "シナリオ: 3");
    EXPECT_EQ(players[0].version, "1.0.0");
    EXPECT_EQ(players[0].device, "Desktop");
    EXPECT_EQ(players[0].system, "Linux");
    EXPECT_EQ(players[0].lastLoginAt, mNow);
}

TEST_F(GameEndpointsTest, ACheckListsTheGiftsAsAddGemEventsAndItsReportDeliversThem) {
    const std::string supportId = login();
    // A known player without gifts gets an empty list, not an error.
    EXPECT_EQ(json::parse(post(GameEndpoints::kCheckEventPath).body), json::array()) << "no gift yet";
    mStore.grant(supportId, 5, "", mNow);
    mStore.grant(supportId, 3, "", mNow);
    const auto check = post(GameEndpoints::kCheckEventPath);
    ASSERT_EQ(check.status, 200);
    // Compared as parsed JSON: spacing and key order do not matter, but the order of the events
    // does, and it follows the grants.
    EXPECT_EQ(json::parse(check.body), json::parse(R"([{"event":"add_gem","value":5},{"event":"add_gem","value":3}])"));
    const auto report = post(GameEndpoints::kReportEventPath);
    ASSERT_EQ(report.status, 200);
    EXPECT_EQ(json::parse(report.body), json::parse(R"({"delivered":2})"));
    // The first report used up the listing, so the same report again finds nothing to deliver.
    EXPECT_EQ(json::parse(post(GameEndpoints::kReportEventPath).body), json::parse(R"({"delivered":0})"));
    EXPECT_EQ(json::parse(post(GameEndpoints::kCheckEventPath).body), json::array());
}

TEST_F(GameEndpointsTest, AnErrorReportIsStoredWithThePlayerAndTheTime) {
    const std::string supportId = login();
    const auto reply = post(GameEndpoints::kReportErrorPath, {{"error_type", "load_error"}, {"value", "1"}});
    ASSERT_EQ(reply.status, 200) << reply.body;
    const auto errors = mStore.errors(0);
    ASSERT_EQ(errors.size(), 1u);
    // The error names no support id itself; the user id in the signed body leads to the player
    // that login() made.
    EXPECT_EQ(errors[0].supportId, supportId);
    EXPECT_EQ(errors[0].errorType, "load_error");
    EXPECT_EQ(errors[0].value, "1");
    EXPECT_EQ(errors[0].reportedAt, mNow);
}

// There is no login() here on purpose. The requests are correctly signed, so the 404 comes from
// the unknown player and not from the hash.
TEST_F(GameEndpointsTest, AGiftCheckOrReportOfAPlayerThatNeverLoggedInIsRefused) {
    for (const char* path : {GameEndpoints::kCheckEventPath, GameEndpoints::kReportEventPath}) {
        const auto reply = post(path);
        EXPECT_EQ(reply.status, 404) << path;
        EXPECT_EQ(json::parse(reply.body), json::parse(R"({"error":"unknown_player"})")) << path;
    }
}

TEST_F(GameEndpointsTest, ARefusedRequestChangesNothing) {
    const std::string supportId = login();
    mStore.grant(supportId, 5, "", mNow);
    // Lists the gift first, so that a forged report would have something to deliver if it were let
    // through.
    ASSERT_EQ(post(GameEndpoints::kCheckEventPath).status, 200);
    // As long as a real SHA-1 in hex, with the six common fields present, so for the gift check
    // and its report the hash is what is wrong.
    const std::string forged = "user_id=user-a&hash=" + std::string(40, '0') +
                               "&application=a&version=v&device=d&system=s";
    for (const char* path : {GameEndpoints::kLoginPath, GameEndpoints::kCheckEventPath,
                             GameEndpoints::kReportEventPath, GameEndpoints::kReportErrorPath}) {
        const auto reply = mEndpoints.handle(path, forged);
        EXPECT_GE(reply.status, 400) << path;
        EXPECT_TRUE(json::parse(reply.body).contains("error")) << path << ": " << reply.body;
    }
    // The one login is the one made at the top of this test.
    EXPECT_EQ(mStore.players(supportId).at(0).logins, 1);
    EXPECT_TRUE(mStore.errors(0).empty());
    EXPECT_FALSE(mStore.gifts(supportId).at(0).deliveredAt);
    EXPECT_EQ(json::parse(post(GameEndpoints::kReportEventPath).body), json::parse(R"({"delivered":1})"))
        << "the listing the forged requests met is still the one the report delivers";
}

} // namespace

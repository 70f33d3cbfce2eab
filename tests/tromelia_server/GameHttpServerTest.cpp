// The HTTP side on loopback: only POST to the four paths, a body over 64 KiB refused before any
// handler, a client over its rate refused, every refusal a small JSON body, and the browser's
// cross-origin headers for the configured pages only.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "../base/TempDirectory.h"
#include "GameHttpServer.h"
#include "GameRequestBody.h"
#include "SqliteDatabase.h"

namespace {

using gameserver::GameEndpoints;
using nlohmann::json;

// Must be the salt given to GameEndpoints in start(), or the logins expected to answer 200 would
// be refused.
const std::string kSalt = gameserver::ServerSalt::builtIn().text();

// Runs the server on a thread of its own and talks to it over real sockets, while the test reads
// the store directly to see what a request changed. Each test calls start() itself, because the
// rate and the origins differ.
class GameHttpServerTest : public testing::Test {
protected:
    // An ASSERT in here leaves only this function, not the test that called it, so TearDown() has
    // to cope with a server that was only partly set up.
    void start(double rate, double burst, std::vector<std::string> corsOrigins = {}) {
        ASSERT_FALSE(mDirectory.path().empty());
        mStore = std::make_unique<gameserver::GameStore>(
            std::make_unique<gameserver::SqliteDatabase>(mDirectory.file("server.db")));
        mEndpoints = std::make_unique<GameEndpoints>(*mStore, gameserver::ServerSalt::builtIn(),
                                                     [] { return int64_t{1767225600}; });
        gameserver::HttpOptions options;
        // Port 0 lets the system choose a free one, so tests running side by side do not collide;
        // bind() returns the choice.
        options.port = 0;
        options.threads = 4;
        options.requestsPerSecond = rate;
        options.burst = burst;
        options.corsOrigins = std::move(corsOrigins);
        mServer = std::make_unique<gameserver::GameHttpServer>(*mEndpoints, options);
        // Bound before the thread starts, so mPort is known before the first request and the
        // server thread has no need to write it.
        mPort = mServer->bind();
        ASSERT_GT(mPort, 0);
        mThread = std::thread([this] { mServer->run(); });
    }
    void TearDown() override {
        // Stop first, then join: run() occupies the thread until the server is stopped. Without
        // the join, destroying a joinable std::thread would end the whole process. Both checks
        // matter when start() gave up early.
        if (mServer) mServer->stop();
        if (mThread.joinable()) mThread.join();
    }

    // Makes a new client, and so a new connection, for each call. The result is empty when no
    // reply came, so callers test it before reading the status.
    httplib::Result post(const std::string& path, const std::string& body) {
        httplib::Client client("127.0.0.1", mPort);
        return client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
    }
    std::string login() { return server_test::gameBody({{"info", "シナリオ: 0"}}, "user-a", kSalt); }

    static void expectRefusal(const httplib::Result& result, int status, const std::string& code) {
        // Returns before the result is dereferenced, which an empty one does not allow.
        ASSERT_TRUE(result) << code;
        EXPECT_EQ(result->status, status) << code;
        // rfind(..., 0) == 0 asks whether the header begins with this type, so a charset after it
        // is accepted.
        EXPECT_EQ(result->get_header_value("Content-Type").rfind("application/json", 0), 0u) << code;
        const json body = json::parse(result->body, nullptr, false);
        EXPECT_EQ(body.value("error", ""), code) << result->body;
    }

    // The order is that of dependence: the server uses the endpoints, they use the store, and its
    // file lies in the folder. Destruction runs the other way round.
    testing_support::TempDirectory mDirectory;
    std::unique_ptr<gameserver::GameStore> mStore;
    std::unique_ptr<GameEndpoints> mEndpoints;
    std::unique_ptr<gameserver::GameHttpServer> mServer;
    std::thread mThread;
    int mPort = 0;
};

TEST_F(GameHttpServerTest, TheGamesPostIsAnsweredWithJson) {
    start(0, 1);
    const auto result = post(GameEndpoints::kLoginPath, login());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type").rfind("application/json", 0), 0u);
    EXPECT_TRUE(json::parse(result->body).contains("support_id")) << result->body;
}

TEST_F(GameHttpServerTest, OtherMethodsOtherPathsAndLargeBodiesAreRefusedWithJson) {
    // A rate of 0 has to mean no limit: with a burst of 1, a limiter that did not refill would
    // turn away later requests with 429 instead of the codes expected here.
    start(0, 1);
    httplib::Client client("127.0.0.1", mPort);
    expectRefusal(client.Get(GameEndpoints::kLoginPath), 405, "method_not_allowed");
    // The path exists, so the method is what is refused; an unknown path gives 404 even for a GET,
    // as the next line shows.
    expectRefusal(client.Put(GameEndpoints::kCheckEventPath, login(), "text/plain"), 405, "method_not_allowed");
    expectRefusal(client.Delete(GameEndpoints::kReportEventPath), 405, "method_not_allowed");
    expectRefusal(client.Get("/"), 404, "not_found");
    expectRefusal(post("/main/other", login()), 404, "not_found");
    // The padding alone is 65536 bytes, exactly 64 KiB, so the login's fields and "&pad=" in front
    // of it carry the body over the limit.
    expectRefusal(post(GameEndpoints::kLoginPath, login() + "&pad=" + std::string(64 * 1024, 'p')), 413,
                  "body_too_large");
    // Has a user_id but no hash, and is answered as incomplete, not as wrongly signed.
    expectRefusal(post(GameEndpoints::kLoginPath, "user_id=x"), 400, "missing_field");
    EXPECT_TRUE(mStore->players(std::nullopt).empty()) << "no refused request made a player";
}

TEST_F(GameHttpServerTest, AClientOverItsRateIsRefusedUntilItsBucketRefills) {
    // 0.001 a second: the bucket of three does not refill within the test.
    start(0.001, 3);
    // Uses up the burst. At 0.001 a second the next token would take 1000 seconds, so the fourth
    // request is refused however slow the machine is.
    for (int i = 0; i < 3; ++i) {
        const auto result = post(GameEndpoints::kLoginPath, login());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200) << i;
    }
    const auto refused = post(GameEndpoints::kLoginPath, login());
    expectRefusal(refused, 429, "rate_limited");
    EXPECT_EQ(refused->get_header_value("Retry-After"), "1");
    EXPECT_EQ(mStore->players(std::nullopt).at(0).logins, 3) << "the refused login was not recorded";
}

TEST_F(GameHttpServerTest, OnlyAConfiguredOriginIsNamedInRepliesAndPassesThePreflight) {
    // The `other` origin below differs from this one in its port alone, which is enough to make it
    // a different origin.
    const std::string page = "http://127.0.0.1:8000";
    start(0, 1, {"https://tromelia.example", page});
    struct Case {
        const char* method;
        std::string path;
        std::string origin;
        std::string body;
        int status;
        bool named;     // Access-Control-Allow-Origin: the origin, and Vary: Origin
        bool preflight; // the allowed method and header
    };
    const std::string other = "http://127.0.0.1:8001";
    // An origin that is not configured does not stop a POST: it is still answered 200, only
    // without the header that lets a browser show the reply to the page. A preflight from such an
    // origin is refused outright with 403. The page with "/" after it counts as another origin,
    // since the comparison takes the text as it stands.
    const std::vector<Case> cases{
        {"POST", GameEndpoints::kLoginPath, page, login(), 200, true, false},
        {"POST", GameEndpoints::kLoginPath, "https://tromelia.example", login(), 200, true, false},
        {"POST", GameEndpoints::kLoginPath, other, login(), 200, false, false},
        {"POST", GameEndpoints::kLoginPath, "", login(), 200, false, false},
        {"POST", GameEndpoints::kLoginPath, page + "/", login(), 200, false, false},
        // A page told why it was refused.
        {"POST", GameEndpoints::kCheckEventPath, page, "user_id=x", 400, true, false},
        {"POST", "/main/other", page, login(), 404, true, false},
        {"OPTIONS", GameEndpoints::kReportEventPath, page, "", 204, true, true},
        {"OPTIONS", GameEndpoints::kReportEventPath, other, "", 403, false, false},
        {"OPTIONS", GameEndpoints::kReportEventPath, "null", "", 403, false, false},
        // No origin: no browser's preflight.
        {"OPTIONS", GameEndpoints::kReportEventPath, "", "", 405, false, false},
    };
    httplib::Client client("127.0.0.1", mPort);
    for (const Case& c : cases) {
        const std::string label = std::string(c.method) + " " + c.path + " from '" + c.origin + "'";
        httplib::Request request;
        request.method = c.method;
        request.path = c.path;
        request.body = c.body;
        if (!c.body.empty()) request.set_header("Content-Type", "application/x-www-form-urlencoded");
        // An empty origin in the table means that no Origin header is sent at all, which is not
        // the same as sending "null".
        if (!c.origin.empty()) request.set_header("Origin", c.origin);
        const auto result = client.send(request);
        ASSERT_TRUE(result) << label;
        EXPECT_EQ(result->status, c.status) << label;
        // get_header_value() gives "" for a header that is absent, so "" here stands for a reply
        // that names no origin.
        EXPECT_EQ(result->get_header_value("Access-Control-Allow-Origin"), c.named ? c.origin : "") << label;
        EXPECT_EQ(result->get_header_value("Vary"), c.named ? "Origin" : "") << label;
        EXPECT_EQ(result->get_header_value("Access-Control-Allow-Methods"), c.preflight ? "POST" : "") << label;
        EXPECT_EQ(result->get_header_value("Access-Control-Allow-Headers"), c.preflight ? "Content-Type" : "")
            << label;
        if (c.status == 403) {
            EXPECT_EQ(json::parse(result->body, nullptr, false).value("error", ""), "origin_not_allowed") << label;
        }
    }
}

TEST_F(GameHttpServerTest, WithoutConfiguredOriginsNoReplyNamesOneAndEveryPreflightIsRefused) {
    start(0, 1);
    httplib::Client client("127.0.0.1", mPort);
    const httplib::Headers fromPage{{"Origin", "http://127.0.0.1:8000"}};
    const auto posted = client.Post(GameEndpoints::kLoginPath, fromPage, login(), "application/x-www-form-urlencoded");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 200);
    EXPECT_FALSE(posted->has_header("Access-Control-Allow-Origin"));
    // With an Origin header it is a preflight and gets 403, even when no origin is configured; the
    // 405 of the previous test is for OPTIONS without that header.
    expectRefusal(client.Options(GameEndpoints::kLoginPath, fromPage), 403, "origin_not_allowed");
}

TEST(CorsOriginsTest, OnlyAnOriginAsABrowserWritesItCanBeConfigured) {
    for (const char* origin : {"http://127.0.0.1:8000", "https://tromelia.example", "http://[::1]:8000",
                               "http://localhost"}) {
        EXPECT_TRUE(gameserver::CorsOrigins::isOrigin(origin)) << origin;
    }
    for (const char* text : {"", "*", "null", "127.0.0.1:8000", "ftp://host", "http://", "http://host/",
                             "http://host/page", "http://Host", "http://host:", "http://user@host", "http://ho st",
                             "http://host?x", "https://host#x"}) {
        EXPECT_FALSE(gameserver::CorsOrigins::isOrigin(text)) << text;
    }
}

TEST(RateLimiterTest, EachAddressHasItsOwnBucketThatRefillsWithTime) {
    // Two tokens a second, and at most two held.
    gameserver::RateLimiter limiter(2, 2);
    // Time is passed in, so the test moves the clock by adding to this point and does not sleep.
    const auto start = gameserver::RateLimiter::Clock::time_point{};
    EXPECT_TRUE(limiter.allow("a", start));
    EXPECT_TRUE(limiter.allow("a", start));
    EXPECT_FALSE(limiter.allow("a", start));
    EXPECT_TRUE(limiter.allow("b", start)) << "another address";
    // 0.5 s at 2 a second gives one token: this call takes it and the next, at the same moment, is
    // refused.
    EXPECT_TRUE(limiter.allow("a", start + std::chrono::milliseconds(500))) << "half a second refills one";
    EXPECT_FALSE(limiter.allow("a", start + std::chrono::milliseconds(500)));
    // 59.5 s more would earn 119 tokens, but the bucket stops at 2, so two calls pass and the
    // third does not.
    EXPECT_TRUE(limiter.allow("a", start + std::chrono::seconds(60)));
    EXPECT_TRUE(limiter.allow("a", start + std::chrono::seconds(60))) << "the bucket holds no more than its burst";
    EXPECT_FALSE(limiter.allow("a", start + std::chrono::seconds(60)));
}

} // namespace

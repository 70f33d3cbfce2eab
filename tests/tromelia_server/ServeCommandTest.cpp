// `serve` answers the browser pages named by --cors-origin, as often as it is given, and no other.
#include <gtest/gtest.h>

#include <httplib.h>

#include "../base/TempDirectory.h"
#include "GameRequestBody.h"
#include "ServerProcess.h"
#include "ServerSalt.h"

namespace {

// Starts the real program with two allowed origins on a port the system picks, then posts the same
// valid login under three Origin headers. The allowed origin is echoed back in the answer's
// header, and the destructor is not relied on for the end: stop() must return 0.
TEST(ServeCommandTest, EveryOriginGivenIsAnsweredAndNoOther) {
    testing_support::TempDirectory directory;
    ASSERT_FALSE(directory.path().empty());
    server_test::ServerProcess server("sqlite:" + directory.file("s.db"), directory.file("errors.log"),
                                      {"--cors-origin", "http://127.0.0.1:8000", "--cors-origin", "http://localhost:8000"});
    ASSERT_GT(server.port(), 0) << "it did not start";
    httplib::Client client("127.0.0.1", server.port());
    const std::string login =
        server_test::gameBody({{"info", "シナリオ: 0"}}, "user-a", gameserver::ServerSalt::builtIn().text());
    // The third origin differs from the second only in its port, which is enough to make it
    // another origin.
    for (const auto& [origin, named] : std::vector<std::pair<std::string, bool>>{
             {"http://127.0.0.1:8000", true}, {"http://localhost:8000", true}, {"http://localhost:8001", false}}) {
        const auto result =
            client.Post("/main/login", httplib::Headers{{"Origin", origin}}, login, "application/x-www-form-urlencoded");
        ASSERT_TRUE(result) << origin;
        EXPECT_EQ(result->status, 200) << origin;
        // An origin that was not named still gets its 200; only the header is absent, which reads
        // as "".
        EXPECT_EQ(result->get_header_value("Access-Control-Allow-Origin"), named ? origin : "") << origin;
    }
    EXPECT_EQ(server.stop(), 0);
}

} // namespace

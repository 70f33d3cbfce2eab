/*
 * Runs the engine's HTTP client against a loopback peer and checks what each completion reports,
 * when it arrives and on which thread. post() queues a request whose callback appends the response
 * to mResponses, and stepUntilDelivered() steps the Director until enough have come. The client's
 * worker takes requests one after another and completions are handed out during a step, so
 * responses can be matched to posts by index. The client and the Director are renewed for each
 * test, while the peer serves the whole suite.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/services/HttpClient.h"
#include "tests/base/FreeLoopbackPort.h"
#include "tests/services/HttpPeer.h"

namespace {

using engine::Director;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sPeer = std::make_unique<testing_support::HttpPeer>(); }
    static void TearDownTestSuite() { sPeer.reset(); }

    void SetUp() override {
        ASSERT_NE(sPeer->port(), 0) << "the loopback peer did not start";
        Director::resetInstance();
        HttpClient::resetInstance();
        // The pointer goes stale when the instance is reset, so a test that resets the client must
        // fetch it again.
        client = HttpClient::getInstance();
        client->setTimeouts(1, 5);
        engine::Log::setErrorSink([this](const std::string& line) { mErrors.push_back(line); });
    }
    void TearDown() override {
        // The reset drops unfinished requests, whose callbacks capture this fixture, before the
        // fixture is destroyed. The error sink captures it as well and is therefore removed here
        // too.
        HttpClient::resetInstance();
        Director::resetInstance();
        engine::Log::resetErrorSink();
    }

    // Posts and records the completion together with where it ran.
    void post(const std::string& url, const std::string& body = "a=1", const std::string& tag = "") {
        client->post({url, body, tag, [this](const HttpResponse& response) {
                          mResponses.push_back(response);
                          // The flag is true only while step() runs, so a completion delivered at
                          // any other moment is recorded as false.
                          mDeliveredInsideStep.push_back(mInsideStep);
                          mDeliveredOnMain.push_back(std::this_thread::get_id() == mMainThread);
                      }});
    }

    // Steps frames until `count` completions arrived. The deadline only keeps a broken client from
    // hanging the test; nothing is measured.
    bool stepUntilDelivered(size_t count) {
        // Checked once per frame, so a test whose completions never come fails after about 30
        // seconds.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (mResponses.size() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void step() {
        mInsideStep = true;
        Director::getInstance()->step(1.0f / 60);
        mInsideStep = false;
    }

    static std::unique_ptr<testing_support::HttpPeer> sPeer;
    HttpClient* client = nullptr;
    std::vector<HttpResponse> mResponses;
    std::vector<bool> mDeliveredInsideStep;
    std::vector<bool> mDeliveredOnMain;
    std::vector<std::string> mErrors;
    bool mInsideStep = false;
    // Taken when the fixture is constructed, which happens on the thread that runs the test.
    const std::thread::id mMainThread = std::this_thread::get_id();
};

std::unique_ptr<testing_support::HttpPeer> HttpClientTest::sPeer;

TEST_F(HttpClientTest, RepliesMapToSuccessStatusAndBodyInPostingOrder) {
    // An unset body and a bodySize of 0 both mean "not checked", so the large replies are compared
    // by size alone.
    struct Case {
        std::string path;
        bool succeeded;
        long status;
        std::optional<std::string> body;
        size_t bodySize;
    };
    // The limit itself is still allowed and one byte more fails. The failed response keeps status
    // 200 but has an empty body, so no cut-off text reaches the caller.
    const size_t cap = HttpClient::kMaxResponseBytes;
    const std::vector<Case> cases = {
        {"/ok", true, 200, R"({"support_id":"S-1"})", 0},
        {"/empty", true, 200, "", 0},
        {"/status500", false, 500, std::nullopt, 0},
        {"/missing", false, 404, std::nullopt, 0},
        {"/drip", true, 200, "0123456789", 0},
        {"/size/" + std::to_string(cap), true, 200, std::nullopt, cap},
        {"/size/" + std::to_string(cap + 1), false, 200, "", 0},
        {"/chunked/" + std::to_string(cap + 1), false, 200, "", 0},
        // Not followed: the reply itself is the answer, and it is not a success.
        {"/redirect", false, 302, "", 0},
    };
    // Everything is posted before the first step, and the tag carries the index, so replies
    // delivered out of order would be noticed.
    for (size_t i = 0; i < cases.size(); ++i) post(sPeer->url(cases[i].path), "a=1", "tag " + std::to_string(i));
    ASSERT_TRUE(stepUntilDelivered(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& response = mResponses[i];
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(response.tag, "tag " + std::to_string(i));
        EXPECT_EQ(response.succeeded, cases[i].succeeded);
        EXPECT_EQ(response.statusCode, cases[i].status);
        if (cases[i].body) {
            EXPECT_EQ(response.body, *cases[i].body);
        }
        if (cases[i].bodySize) {
            EXPECT_EQ(response.body.size(), cases[i].bodySize);
        }
        // An error text is present exactly when the request failed, including failures such as 404
        // that did get a reply.
        EXPECT_EQ(response.errorText.empty(), cases[i].succeeded) << response.errorText;
    }
}

TEST_F(HttpClientTest, TheBodyGoesOutVerbatimAsAFormAndIsNeverLogged) {
    // The spaces, the colon and the Japanese text are left unescaped on purpose: a client that
    // encoded the body again would change the echo.
    const std::string body = "info=シナリオ: 3&user_id=secret-id-123&hash=0123abcd";
    post(sPeer->url("/echo"), body);
    // Nothing is expected to listen on this port, so the same body also goes through the failure
    // path, where error texts are made.
    post("http://127.0.0.1:" + std::to_string(testing_support::freeLoopbackPort()) + "/main/login", body);
    ASSERT_TRUE(stepUntilDelivered(2));
    EXPECT_TRUE(mResponses[0].succeeded);
    // The echo answers with the content type it received, a newline and the body.
    EXPECT_EQ(mResponses[0].body, "application/x-www-form-urlencoded\n" + body);
    EXPECT_FALSE(mResponses[1].succeeded);
    EXPECT_EQ(mResponses[1].errorText.find("secret-id-123"), std::string::npos);
    for (const auto& line : mErrors) EXPECT_EQ(line.find("secret-id-123"), std::string::npos) << line;
}

TEST_F(HttpClientTest, FailuresWithoutAReplyHaveStatusZero) {
    // A refused connection, two schemes other than http, a text that is no address and an empty
    // one. The ftp address names the peer's live port, so a missing listener is not what makes it
    // fail. Each must still end in a completion, or the wait below runs out.
    const std::vector<std::string> urls = {
        "http://127.0.0.1:" + std::to_string(testing_support::freeLoopbackPort()) + "/ok",
        "file:///etc/passwd",
        "ftp://127.0.0.1:" + std::to_string(sPeer->port()) + "/ok",
        "not a url at all",
        "",
    };
    for (const auto& url : urls) post(url);
    ASSERT_TRUE(stepUntilDelivered(urls.size()));
    for (size_t i = 0; i < urls.size(); ++i) {
        SCOPED_TRACE(urls[i]);
        EXPECT_FALSE(mResponses[i].succeeded);
        EXPECT_EQ(mResponses[i].statusCode, 0);
        EXPECT_EQ(mResponses[i].body, "");
        EXPECT_FALSE(mResponses[i].errorText.empty());
    }
}

TEST_F(HttpClientTest, AHungServerEndsAsATimeoutWhileFramesKeepRunning) {
    // A total limit of 2 seconds keeps the wait for the hanging reply short.
    client->setTimeouts(1, 2);
    post(sPeer->url("/hang"));
    post(sPeer->url("/ok"));
    // With a pause of 2 ms after each step, two seconds leave room for hundreds of frames, so the
    // 20 demanded below hold on a slow machine too.
    unsigned long framesBefore = Director::getInstance()->getTotalFrames();
    ASSERT_TRUE(stepUntilDelivered(2));
    EXPECT_FALSE(mResponses[0].succeeded);
    EXPECT_EQ(mResponses[0].statusCode, 0);
    EXPECT_NE(mResponses[0].errorText.find("timed out"), std::string::npos) << mResponses[0].errorText;
    // The queue moved on after the timeout.
    EXPECT_TRUE(mResponses[1].succeeded);
    // Two seconds of hang were many frames, not one blocked frame.
    EXPECT_GT(Director::getInstance()->getTotalFrames() - framesBefore, 20u);
}

TEST_F(HttpClientTest, CompletionsRunOnTheMainThreadInsideAFrame) {
    post(sPeer->url("/ok"));
    post(sPeer->url("/drip"));
    post(sPeer->url("/status500"));
    // Frames that are not stepped deliver nothing, however long the replies have been there.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // The pause gave the worker time to finish requests, yet without a step no callback may have
    // run.
    EXPECT_TRUE(mResponses.empty());
    ASSERT_TRUE(stepUntilDelivered(3));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(mDeliveredInsideStep[i]) << i;
        EXPECT_TRUE(mDeliveredOnMain[i]) << i;
    }
}

TEST_F(HttpClientTest, ACompletionMayPostTheNextRequest) {
    // The way the game chains login, check and report: each from the previous callback.
    std::vector<std::string> order;
    // The function captures itself by reference, so it must outlive the callbacks that call it.
    std::function<void(int)> send = [&](int left) {
        // The counter is captured by value because the callback runs after this call of send has
        // returned.
        client->post({sPeer->url("/ok"), "n=" + std::to_string(left), "", [&, left](const HttpResponse& response) {
                          order.push_back(std::to_string(left) + (response.succeeded ? " ok" : " failed"));
                          // Counting from 3 down to 0 makes four requests, each posted from inside
                          // the completion of the one before.
                          if (left > 0) send(left - 1);
                      }});
    };
    send(3);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // These completions fill the local list and not mResponses, so stepUntilDelivered() would not
    // see them.
    while (order.size() < 4 && std::chrono::steady_clock::now() < deadline) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"3 ok", "2 ok", "1 ok", "0 ok"}));
}

TEST_F(HttpClientTest, ResetDropsQueuedAndInFlightRequestsWithoutCallingBack) {
    // With 30 seconds allowed, the hanging request cannot time out before the reset, so the reset
    // is what ends it.
    client->setTimeouts(1, 30);
    post(sPeer->url("/hang"));
    // Waits in the queue behind the hanging request, so the reset meets one request of each kind.
    post(sPeer->url("/ok"));
    step();
    HttpClient::resetInstance();

    client = HttpClient::getInstance();
    // The new instance needs its own timeouts, as the earlier ones were set on the old one.
    client->setTimeouts(1, 5);
    post(sPeer->url("/echo"), "after=reset");
    ASSERT_TRUE(stepUntilDelivered(1));
    // The extra frames give a completion left over from before the reset a chance to show up.
    for (int i = 0; i < 30; ++i) step();
    ASSERT_EQ(mResponses.size(), 1u);
    EXPECT_EQ(mResponses[0].body, "application/x-www-form-urlencoded\nafter=reset");
}

TEST_F(HttpClientTest, ACallbackDroppedByAResetIsReleasedOnTheMainThread) {
    // A callback holding a game object: the object must die where it lives, even when the request
    // is cut short while the worker is carrying it out.
    struct Held {
        std::thread::id* releasedOn;
        ~Held() { *releasedOn = std::this_thread::get_id(); }
    };
    // A default id belongs to no running thread, so the final check also fails if the destructor
    // never ran.
    std::thread::id releasedOn;
    {
        // The local pointer ends with this block, leaving the callback as the only owner of the
        // object.
        auto held = std::make_shared<Held>(&releasedOn);
        client->post({sPeer->url("/hang"), "", "", [held](const HttpResponse&) {}});
    }
    step();
    // Long enough for the worker to have taken the request into its transfer.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    HttpClient::resetInstance();
    // Read directly after the reset without another step, so the callback must be gone by the time
    // the reset returns.
    EXPECT_EQ(releasedOn, mMainThread);
}

TEST_F(HttpClientTest, TimeoutsBelowOneSecondAreRaisedToOne) {
    struct Case {
        long connect, total, expectedConnect, expectedTotal;
    };
    // Each value is raised on its own: -5 and 3 become 1 and 3. A total below the connect timeout
    // is left as it is, so 4 and -1 become 4 and 1.
    for (const auto& c : std::vector<Case>{{0, 0, 1, 1}, {-5, 3, 1, 3}, {4, -1, 4, 1}, {2, 9, 2, 9}}) {
        client->setTimeouts(c.connect, c.total);
        EXPECT_EQ(client->getConnectTimeout(), c.expectedConnect);
        EXPECT_EQ(client->getTotalTimeout(), c.expectedTotal);
    }
}

} // namespace

/*
 * Tests the client below the session: how it builds and signs a form, how it turns replies into
 * callbacks, and how it behaves while a request is under way. A call such as login() joins its own
 * fields to the default ones, sends the body to a scripted local server and returns at once; the
 * result arrives in a callback while the test steps frames. One request may be in flight at a
 * time, and further ones are dropped. The host object supplies the user id and device texts, so
 * tests can choose them and predict the form.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "server/CServerSettings.h"
#include "server/CPaltoServerManager.h"
#include "tests/server/ServerTestFixture.h"

namespace {

using testing_support::GameServerPeer;
using Fields = CPaltoServerManager::Fields;

// What one callback received. A failure carries a null reply, whatever the server sent.
struct Result {
    bool success;
    nlohmann::json reply;
};

class PaltoServerManagerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        mManager.reset(CPaltoServerManager::create());
    }
    void TearDown() override {
        // Released while the base fixture is still set up. Left to the destructor, the client
        // would also outlive mResults, which is declared after it and so destroyed before it,
        // though callbacks refer to it.
        mManager = nullptr;
        ServerTest::TearDown();
    }

    // The callback keeps a reference, so the vector must outlive any request it is handed to.
    CPaltoServerManager::Callback recordInto(std::vector<Result>& results) {
        return [&results](bool success, const nlohmann::json& reply) { results.push_back({success, reply}); };
    }
    // The count is the total since the test began, as mResults is never cleared. A loop therefore
    // waits for i + 1.
    bool waitForResults(size_t count) {
        return stepUntil([&] { return mResults.size() >= count; });
    }

    // The six fields every request ends with, for the recording host's answers.
    Fields defaultFields() const {
        // Read from the host at the time of the call, so a test that changes the host first gets
        // matching expectations. The hash covers the user id followed by the salt, with nothing
        // between them, and must be computed from the same id that is sent.
        const std::string uuid = mHost->uuid;
        return {{"user_id", uuid},
                {"hash", CPaltoServerManager::sha1(uuid + TROMELIA_SERVER_SALT)},
                {"application", "トロメリアA"},
                {"version", mHost->appVersion},
                {"device", mHost->deviceName},
                {"system", mHost->systemName}};
    }

    engine::RefPtr<CPaltoServerManager> mManager;
    std::vector<Result> mResults;
};

TEST_F(PaltoServerManagerTest, EachRequestSendsItsOwnFieldsThenTheDefaultsWithAHashTheServerAccepts) {
    struct Case {
        // send wraps the method under test, so calls with different parameters can run through one
        // loop.
        const char* path;
        std::function<void(CPaltoServerManager&, CPaltoServerManager::Callback)> send;
        Fields ownFields;
    };
    const std::vector<Case> cases = {
        {"/main/login", [](auto& manager, auto callback) { manager.login(callback, "シナリオ: 3"); },
         {{"info", "シナリオ: 3"}}},
        {"/main/check/event", [](auto& manager, auto callback) { manager.checkEvent(callback); }, {}},
        {"/main/report/event", [](auto& manager, auto callback) { manager.reportEvent(callback); }, {}},
        {"/main/report/error",
         [](auto& manager, auto callback) { manager.reportError("load_error", "1", callback); },
         {{"error_type", "load_error"}, {"value", "1"}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        sPeer->script(cases[i].path, {GameServerPeer::reply("{}")});
        cases[i].send(*mManager, recordInto(mResults));
        ASSERT_TRUE(waitForResults(i + 1));
        EXPECT_TRUE(mResults[i].success);

        const nlohmann::json requests = sPeer->requests();
        // The peer keeps earlier requests too, so the number grows with each case and the newest
        // is at index i.
        ASSERT_EQ(requests.size(), i + 1);
        const nlohmann::json& request = requests[i];
        EXPECT_EQ(request["path"], cases[i].path);
        EXPECT_EQ(request["content_type"], "application/x-www-form-urlencoded");
        EXPECT_TRUE(request["hash_ok"]) << request["raw"];
        // The order is part of the check: a login sends info first and then the six defaults,
        // seven fields in all.
        Fields expected = cases[i].ownFields;
        for (const auto& field : defaultFields()) expected.push_back(field);
        EXPECT_EQ(fieldsOf(request), expected);
    }
    // The body goes as written, UTF-8 and space included.
    EXPECT_EQ(sPeer->requests()[0]["raw"].get<std::string>().rfind("info=シナリオ: 3&user_id=" + mHost->uuid + "&hash=", 0),
              0u);
}

TEST_F(PaltoServerManagerTest, TextsThatWouldChangeTheFormArriveAsTheyWere) {
    // Sent unescaped, this would end the version field early and add an eighth field named admin.
    mHost->appVersion = "1.0&admin=1";
    // A form decoder reads a bare plus as a space and a percent sign as the start of an escape, so
    // both would come back changed.
    mHost->deviceName = "A+B 100%";
    mHost->systemName = "line\nbreak\ttab\x7f end";
    const std::string info = "シナリオ: 3 ~!*'();:@$,/?#[]\"";
    sPeer->script("/main/login", {GameServerPeer::reply("{}")});
    mManager->login(recordInto(mResults), info);
    ASSERT_TRUE(waitForResults(1));

    const nlohmann::json request = sPeer->requests().at(0);
    const auto fields = fieldsOf(request);
    // With info at index 0, user_id, hash and application take 1 to 3, which puts version, device
    // and system at 4 to 6.
    ASSERT_EQ(fields.size(), 7u) << request["raw"];
    EXPECT_EQ(fields[0], std::make_pair(std::string("info"), info));
    EXPECT_EQ(fields[4], std::make_pair(std::string("version"), mHost->appVersion));
    EXPECT_EQ(fields[5], std::make_pair(std::string("device"), mHost->deviceName));
    EXPECT_EQ(fields[6], std::make_pair(std::string("system"), mHost->systemName));
    EXPECT_TRUE(request["hash_ok"]);
}

TEST(PaltoServerManagerQuery, EscapesOnlyTheFormBytesAndControlBytes) {
    struct Case {
        Fields fields;
        std::string query;
    };
    // Ampersand, equals, plus and percent are escaped because they have a meaning in a form;
    // spaces, other punctuation and UTF-8 stay as they are. Escapes use two uppercase digits. The
    // length 8 takes in the literal's closing zero byte after its seven characters, which gives
    // the final %00 and shows that a zero does not end the text.
    const std::vector<Case> cases = {
        {{}, ""},
        {{{"k", ""}}, "k="},
        {{{"info", "シナリオ: 3"}, {"user_id", "u-1"}}, "info=シナリオ: 3&user_id=u-1"},
        {{{"v", "1&x=2"}}, "v=1%26x%3D2"},
        {{{"d", "A+B 100%"}}, "d=A%2BB 100%25"},
        {{{"s", std::string("a\tb\nc\x7f\x01", 8)}}, "s=a%09b%0Ac%7F%01%00"},
        {{{"p", "~!*'();:@$,/?#[]\""}}, "p=~!*'();:@$,/?#[]\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CPaltoServerManager::createQueryWithDictionary(c.fields), c.query);
    }
}

TEST(PaltoServerManagerDigest, Sha1IsFortyLowercaseHexDigits) {
    // The last text is 56 bytes long. With the padding byte and the 8-byte length it needs 65, one
    // more than a SHA-1 block holds, so it also exercises a second block.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(CPaltoServerManager::sha1(text), digest) << text;
}

TEST_F(PaltoServerManagerTest, TheUserIdIsMadeOnceAndKeptUntilTheSettingsAreRemoved) {
    const std::string first = CPaltoServerManager::getUUID();
    EXPECT_EQ(first, mHost->uuid);
    EXPECT_EQ(CPaltoServerManager::getUUID(), first);
    // A new process reads it back from disk.
    engine::UserDefault::resetInstance();
    EXPECT_EQ(CPaltoServerManager::getUUID(), first);
    // Three reads, one of them after the settings were dropped from memory, asked the host for an
    // id just once.
    EXPECT_EQ(std::count(mHost->calls.begin(), mHost->calls.end(), "createUUID"), 1);

    engine::UserDefault::getInstance()->removeKey(CPaltoServerManager::kUUIDKey);
    // Without the flush, the reset would bring the old id back from disk.
    engine::UserDefault::getInstance()->flush();
    engine::UserDefault::resetInstance();
    // A new value for the host to hand out, so that a freshly made id cannot be mistaken for the
    // old one.
    mHost->uuid = "11111111-2222-4333-8444-555555555555";
    EXPECT_EQ(CPaltoServerManager::getUUID(), mHost->uuid);
    EXPECT_EQ(std::count(mHost->calls.begin(), mHost->calls.end(), "createUUID"), 2);
}

TEST_F(PaltoServerManagerTest, RepliesReachTheCallbackAsSuccessAndParsedValue) {
    struct Case {
        const char* name;
        nlohmann::json script;
        bool success;
        nlohmann::json reply;
    };
    // Success takes both a good status and a body that parses; the type of the value does not
    // matter here, so even a bare string succeeds and callers must check the shape themselves. In
    // the expected values, a braced key and value build an object, while {1, 2} builds an array.
    const std::vector<Case> cases = {
        {"object", GameServerPeer::reply(R"({"support_id":"S-1"})"), true, {{"support_id", "S-1"}}},
        {"array", GameServerPeer::reply("[1,2]"), true, {1, 2}},
        {"scalar", GameServerPeer::reply(R"("text")"), true, "text"},
        {"garbage", GameServerPeer::reply("<html>oops</html>"), false, nullptr},
        {"empty body", GameServerPeer::reply(""), false, nullptr},
        {"status 500 with JSON", GameServerPeer::reply(R"({"support_id":"S-1"})", 500), false, nullptr},
        {"slow drip", GameServerPeer::drippedReply(R"({"support_id":"D-7"})"), true, {{"support_id", "D-7"}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        sPeer->script("/main/check/event", {cases[i].script});
        mManager->checkEvent(recordInto(mResults));
        ASSERT_TRUE(waitForResults(i + 1));
        // Checked after failures as well: a client left busy would drop the next case's request
        // and the loop would stall.
        EXPECT_FALSE(mManager->isBusy());
        EXPECT_EQ(mResults[i].success, cases[i].success);
        EXPECT_EQ(mResults[i].reply, cases[i].reply);
    }
}

TEST_F(PaltoServerManagerTest, AHungRequestEndsAsAFailureWithinTheTimeoutAndFreesTheClient) {
    // Short limits keep the test quick. The held reply is never released, so the timeout is the
    // one thing that can end this request.
    engine::HttpClient::getInstance()->setTimeouts(1, 1);
    sPeer->script("/main/login", {GameServerPeer::heldReply(R"({"support_id":"late"})")});
    mManager->login(recordInto(mResults), "シナリオ: 0");
    ASSERT_TRUE(waitForResults(1));
    EXPECT_FALSE(mResults[0].success);
    EXPECT_TRUE(mResults[0].reply.is_null());
    EXPECT_FALSE(mManager->isBusy());

    // The peer still holds the first reply at this point, so this also shows that an abandoned
    // request does not block the next one.
    sPeer->script("/main/check/event", {GameServerPeer::reply("[]")});
    mManager->checkEvent(recordInto(mResults));
    ASSERT_TRUE(waitForResults(2));
    EXPECT_TRUE(mResults[1].success);
}

TEST_F(PaltoServerManagerTest, ASecondRequestWhileOneIsInFlightSendsNothingAndNeverCallsBack) {
    // A vector of its own for the dropped requests, so that a stray callback cannot pass for the
    // login's result.
    std::vector<Result> dropped;
    sPeer->script("/main/login", {GameServerPeer::heldReply("{}")});
    mManager->login(recordInto(mResults), "シナリオ: 0");
    // Busy as soon as login() returns, before any frame has run, which is why the two calls that
    // follow are dropped.
    EXPECT_TRUE(mManager->isBusy());
    mManager->checkEvent(recordInto(dropped));
    mManager->reportError("load_error", "1", recordInto(dropped));
    ASSERT_TRUE(sPeer->waitForRequests(1));
    sPeer->release();
    ASSERT_TRUE(waitForResults(1));
    EXPECT_TRUE(mResults[0].success);

    // A request sent after the reply goes out; had the dropped ones been queued, they would be
    // before it.
    sPeer->script("/main/report/event", {GameServerPeer::reply("{}")});
    mManager->reportEvent(recordInto(mResults));
    ASSERT_TRUE(waitForResults(2));
    // Compared once a later request has completed; checked sooner, a queued request might simply
    // not have been sent yet.
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/main/login", "/main/report/event"}));
    EXPECT_TRUE(dropped.empty());
}

TEST_F(PaltoServerManagerTest, FramesGoOnWhileTheServerHoldsItsReply) {
    sPeer->script("/main/login", {GameServerPeer::heldReply(R"({"support_id":"S-3"})")});
    mManager->login(recordInto(mResults), "シナリオ: 0");
    // Makes sure the request has reached the server, so the frames below run during a transfer and
    // not before it.
    ASSERT_TRUE(sPeer->waitForRequests(1));
    // Had a frame waited for the transfer, it would have come back only with the reply (or the
    // timeout's failure) delivered.
    for (int frame = 0; frame < 60; ++frame) step();
    EXPECT_TRUE(mResults.empty());
    EXPECT_TRUE(mManager->isBusy());

    sPeer->release();
    ASSERT_TRUE(waitForResults(1));
    EXPECT_TRUE(mResults[0].success);
    EXPECT_EQ(mResults[0].reply, (nlohmann::json{{"support_id", "S-3"}}));
}

// Paths such as "/main/login" bring their own leading slash, so one left at the end of the address
// would be doubled.
TEST_F(PaltoServerManagerTest, TheServerAddressIsTheOverrideWithoutATrailingSlash) {
    struct Case {
        // override is special only after a member function's declarator, so it is a valid field
        // name here.
        std::string override;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"https://example.test/", "https://example.test"},
    };
    for (const auto& c : cases) {
        CServerSettings::setServerUrlOverride(c.override);
        EXPECT_EQ(CPaltoServerManager::serverUrl(), c.expected);
    }
    CServerSettings::setServerUrlOverride("");
    // Just the scheme is compared, so the address can change without touching this test.
    EXPECT_EQ(CPaltoServerManager::serverUrl().rfind("https://", 0), 0u);
}

} // namespace

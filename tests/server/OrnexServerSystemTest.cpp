/*
 * Runs the game's session object against the loopback peer and checks which requests went out,
 * what the user record then holds and which message was shown. A test scripts replies by path,
 * calls login() or reportLoadError(), steps frames through finishChain() until the manager is
 * idle, and then reads the peer's recording. One login() call starts the whole chain of login,
 * check and report; it ends early when the login brings no usable id or the check grants nothing.
 * The peer keeps scripts and recorded requests until it is reset, so tests that loop over cases
 * reset it for each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "server/COrnexServerSystem.h"
#include "server/CServerReplies.h"
#include "support/RecordWriter.h"
#include "tests/server/ServerTestFixture.h"

namespace {

using testing_support::GameServerPeer;

// Each path serves both as the key a reply is scripted under and as the value compared with the
// recorded requests.
const char* const kLogin = "/main/login";
const char* const kCheck = "/main/check/event";
const char* const kReport = "/main/report/event";
const char* const kReportError = "/main/report/error";

// Tests compare the complete text for equality, so a change to the wording shown by the game has
// to be made here too.
std::string giftMessage(unsigned gems) {
    return "ホロット サポートより、魔法石" + std::to_string(gems) + "コが贈られました。画面を切り替えると反映されます。";
}

// The first number is the gift just received, the second everything now held, not only what this
// gift added. Five gems into a full purse with 3 held before read as 5 and 8.
std::string heldGiftMessage(unsigned gems, unsigned held) {
    return giftMessage(gems) + "持ちきれない" + std::to_string(held) +
           "コはお預かりし、魔法石を使って空きができたときにお渡しします。";
}

class OrnexServerSystemTest : public ServerTest {
protected:
    // Looks the singleton up at every call, because the fixture resets it and a kept pointer would
    // go stale.
    static COrnexServerSystem* session() { return TSingleton<COrnexServerSystem>::sharedInstance(); }

    // Steps until the chain in flight has ended: every step sends the next one from the previous
    // one's callback, so the client is idle only once no step followed.
    static bool finishChain() { return stepUntil([] { return !session()->getServerManager()->isBusy(); }); }

    // Building the body with the JSON library escapes the id where needed, so a test can pass any
    // valid text.
    static void scriptLogin(const std::string& supportId = "S-42") {
        sPeer->script(kLogin, {GameServerPeer::reply(nlohmann::json{{"support_id", supportId}}.dump())});
    }

    // A new process: the records read back from where they were saved.
    static void restartGame() {
        // Both in-memory copies are dropped before doLoad(), so a value that was set but never
        // written cannot pass for a saved one. The writable directory stays the same, which is
        // what carries the records over.
        CSavedata::resetSharedSavedata();
        engine::UserDefault::resetInstance();
        CSavedata::sharedSavedata()->doLoad();
    }
};

TEST_F(OrnexServerSystemTest, LoginCheckAndReportGrantTheGiftOnceShowItAndSaveItAtOnce) {
    // The story progress comes back below as the number in the login's info field.
    WriteUser()->setStoryProgress(3);
    WriteUser()->setGem(2);
    scriptLogin("S-42");
    sPeer->script(kCheck, {GameServerPeer::reply(
                              R"([{"event":"add_gem","value":5},{"event":"add_gem","value":3}])")});
    sPeer->script(kReport, {GameServerPeer::reply("{}")});

    // The only call the test makes: check and report have to follow from the replies while frames
    // are stepped.
    session()->login();
    ASSERT_TRUE(finishChain());

    const nlohmann::json requests = sPeer->requests();
    ASSERT_EQ(requestedPaths(), (std::vector<std::string>{kLogin, kCheck, kReport}));
    // Taking the field at index 0 pins its position as well as its content.
    EXPECT_EQ(fieldsOf(requests[0]).at(0), std::make_pair(std::string("info"), std::string("シナリオ: 3")));
    for (const auto& request : requests) EXPECT_TRUE(request["hash_ok"]);
    EXPECT_EQ(SaveUser()->getSupportID(), "S-42");
    // 2 gems owned plus the two events of 5 and 3 make 10.
    EXPECT_EQ(SaveUser()->getGem(), 10u);
    // The pending amount must be zero once the gift is in the purse, or the same 8 gems would
    // count as both paid and owed.
    EXPECT_EQ(SaveUser()->getSupportAddGem(), 0u);
    // Two events are summed into one gift, so there is one message naming 8 gems rather than two
    // messages.
    EXPECT_EQ(engine::MessageBox::shownCount(), 1u);
    EXPECT_EQ(engine::MessageBox::lastShown(), (engine::MessageBox::Shown{"ホロット サポート", giftMessage(8)}));

    // Killed right after the message: the gift is on disk already.
    restartGame();
    EXPECT_EQ(SaveUser()->getGem(), 10u);
    EXPECT_EQ(SaveUser()->getSupportAddGem(), 0u);
    EXPECT_EQ(SaveUser()->getSupportID(), "S-42");
}

// The server counts a reported gift delivered whatever the purse holds: what does not fit under
// the gem maximum is held for the player, said so, and kept across a restart.
TEST_F(OrnexServerSystemTest, AGiftPastTheGemMaximumIsHeldToldAndKeptAcrossARestart) {
    // The reply is the body of the check; the amounts before it are written to the record and
    // those after it are expected both at once and after a restart.
    struct Case {
        const char* what;
        unsigned gems;
        unsigned heldBefore;
        const char* reply;
        unsigned gemsAfter;
        unsigned heldAfter;
        std::string message;
    };
    // The purse takes gems up to 9999 and the rest is held. In "one past", 9990 + 10 is 10000, so
    // 1 is held; in the last case 19998 arrive in an empty purse, which keeps 9999 and leaves 9999
    // held.
    const Case cases[] = {
        {"fits", 100, 0, R"({"event":"add_gem","value":5})", 105, 0, giftMessage(5)},
        {"fits exactly", 9990, 0, R"({"event":"add_gem","value":9})", 9999, 0, giftMessage(9)},
        {"one past", 9990, 0, R"({"event":"add_gem","value":10})", 9999, 1, heldGiftMessage(10, 1)},
        {"into a full purse, after gems held before", 9999, 3, R"({"event":"add_gem","value":5})", 9999, 8,
         heldGiftMessage(5, 8)},
        {"two whole gifts listed at once", 0, 0,
         R"([{"event":"add_gem","value":9999},{"event":"add_gem","value":9999}])", 9999, 9999,
         heldGiftMessage(19998, 9999)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sPeer->reset();
        engine::MessageBox::reset();
        // The record carries over from the case before, so both amounts are set outright.
        WriteUser()->setGem(c.gems);
        WriteUser()->setHeldGiftGem(c.heldBefore);
        scriptLogin();
        sPeer->script(kCheck, {GameServerPeer::reply(c.reply)});
        sPeer->script(kReport, {GameServerPeer::reply("{}")});

        session()->login();
        ASSERT_TRUE(finishChain());
        EXPECT_EQ(SaveUser()->getGem(), c.gemsAfter);
        EXPECT_EQ(SaveUser()->getHeldGiftGem(), c.heldAfter);
        EXPECT_EQ(SaveUser()->getSupportAddGem(), 0u);
        EXPECT_EQ(engine::MessageBox::lastShown(), (engine::MessageBox::Shown{"ホロット サポート", c.message}));

        restartGame();
        EXPECT_EQ(SaveUser()->getGem(), c.gemsAfter);
        EXPECT_EQ(SaveUser()->getHeldGiftGem(), c.heldAfter);
    }
}

TEST_F(OrnexServerSystemTest, OnlyAddGemEventsWithNumbersGrantGemsAndNothingGrantedSendsNoReport) {
    struct Case {
        const char* reply;
        unsigned gems;
    };
    // Rows with 0 expect no grant: the event name must match exactly, including case, and the
    // value must be a JSON number. A negative value adds nothing instead of subtracting, so -5 and
    // 5 give 5, and a fraction is cut, so -3 and 2.9 give 2. The huge value is capped at the
    // pending limit, and unusable entries do not spoil a good one in the same list.
    const std::vector<Case> cases = {
        {"[]", 0},
        {"{}", 0},
        {R"({"event":"add_gem","value":4})", 4},
        {R"([{"event":"add_gem","value":0}])", 0},
        {R"([{"event":"add_gem","value":0},{"event":"add_gem","value":0}])", 0},
        {R"([{"event":"other","value":5}])", 0},
        {R"([{"event":"add_gem_extra","value":5},{"event":"Add_gem","value":5}])", 0},
        {R"([{"event":"add_gem","value":"5"}])", 0},
        {R"([{"event":"add_gem","value":true}])", 0},
        {R"([{"event":"add_gem"}])", 0},
        {R"([{"value":5}])", 0},
        {R"([{"event":5,"value":5}])", 0},
        {R"([5,"add_gem",null,{"event":"add_gem","value":1}])", 1},
        {R"([{"event":"add_gem","value":-3},{"event":"add_gem","value":2.9}])", 2},
        {R"([{"event":"add_gem","value":-5},{"event":"add_gem","value":5}])", 5},
        {R"([{"event":"add_gem","value":1e20}])", CSavedataUser::kSupportGemLimit},
        {"42", 0},
        {R"("add_gem")", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        sPeer->reset();
        engine::MessageBox::reset();
        WriteUser()->setGem(0);
        WriteUser()->setSupportAddGem(0);
        scriptLogin();
        sPeer->script(kCheck, {GameServerPeer::reply(c.reply)});
        sPeer->script(kReport, {GameServerPeer::reply("{}")});

        session()->login();
        ASSERT_TRUE(finishChain());

        const bool granted = c.gems != 0;
        // With nothing granted the chain stops after the check, and the scripted report reply is
        // left unused.
        const std::vector<std::string> expected =
            granted ? std::vector<std::string>{kLogin, kCheck, kReport} : std::vector<std::string>{kLogin, kCheck};
        EXPECT_EQ(requestedPaths(), expected);
        // The capped row grants more than the purse can take, so the purse is expected to stop at
        // its own maximum.
        EXPECT_EQ(SaveUser()->getGem(), std::min(c.gems, CSavedataUser::kGemLimit));
        EXPECT_EQ(SaveUser()->getSupportAddGem(), 0u);
        EXPECT_EQ(engine::MessageBox::shownCount(), granted ? 1u : 0u);
    }
}

TEST_F(OrnexServerSystemTest, ALoginWithoutAStringSupportIdStoresNothingAndChecksNothing) {
    // Refused are a body that is not an object, an id that is not a string, a status of 500 even
    // with a good id, and ids that are empty, too long, or contain a line break, a space, a NUL or
    // a non-ASCII character.
    const std::vector<nlohmann::json> replies = {
        GameServerPeer::reply("{}"),
        GameServerPeer::reply(R"({"support_id":12})"),
        GameServerPeer::reply(R"({"support_id":null})"),
        GameServerPeer::reply(R"([{"support_id":"S-1"}])"),
        GameServerPeer::reply(R"("S-1")"),
        GameServerPeer::reply("garbage"),
        GameServerPeer::reply(""),
        GameServerPeer::reply(R"({"support_id":"S-1"})", 500),
        // Not an id: nothing to show the player or to mail.
        GameServerPeer::reply(R"({"support_id":""})"),
        GameServerPeer::reply(nlohmann::json{{"support_id", std::string(900000, 'A')}}.dump()),
        GameServerPeer::reply(nlohmann::json{{"support_id", std::string(65, 'A')}}.dump()),
        GameServerPeer::reply(R"({"support_id":"S-1\r\nBcc: x"})"),
        GameServerPeer::reply(R"({"support_id":"S 1"})"),
        GameServerPeer::reply(R"({"support_id":"S-1\u0000"})"),
        GameServerPeer::reply(R"({"support_id":"S-\u00e9"})"),
    };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.dump());
        sPeer->reset();
        sPeer->script(kLogin, {reply});
        session()->login();
        ASSERT_TRUE(finishChain());
        EXPECT_EQ(requestedPaths(), std::vector<std::string>{kLogin});
        // "-" is what a new record holds before any login. The record is not renewed between
        // cases, so an id stored by mistake would fail the later ones too.
        EXPECT_EQ(SaveUser()->getSupportID(), "-");
    }
}

TEST_F(OrnexServerSystemTest, ASupportIdOfTheLongestAllowedLengthIsStored) {
    // Two characters in front, the limit minus three nines and one at the end make exactly the
    // limit. The tilde is the last printable ASCII character, so the upper end of the character
    // range is tried as well.
    const std::string longest = "Z-" + std::string(CServerReplies::kSupportIdLimit - 3, '9') + "~";
    scriptLogin(longest);
    sPeer->script(kCheck, {GameServerPeer::reply("[]")});
    session()->login();
    ASSERT_TRUE(finishChain());
    EXPECT_EQ(SaveUser()->getSupportID(), longest);
    // The check going out shows that the login was accepted.
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{kLogin, kCheck}));
}

TEST_F(OrnexServerSystemTest, AFailedReportKeepsTheGiftPendingUntilTheNextCheckReplacesIt) {
    scriptLogin();
    sPeer->script(kCheck, {GameServerPeer::reply(
                              R"([{"event":"add_gem","value":5},{"event":"add_gem","value":3}])")});
    sPeer->script(kReport, {GameServerPeer::reply("{}", 500)});
    session()->login();
    ASSERT_TRUE(finishChain());
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{kLogin, kCheck, kReport}));
    // 5 + 3 stay pending while the purse is untouched and no message is shown: gems are paid only
    // after the report has succeeded.
    EXPECT_EQ(SaveUser()->getSupportAddGem(), 8u);
    EXPECT_EQ(SaveUser()->getGem(), 0u);
    EXPECT_EQ(engine::MessageBox::shownCount(), 0u);

    // Back in the foreground: the server now lists a different amount.
    scriptLogin();
    sPeer->script(kCheck, {GameServerPeer::reply(R"([{"event":"add_gem","value":2}])")});
    sPeer->script(kReport, {GameServerPeer::reply("{}")});
    session()->login();
    ASSERT_TRUE(finishChain());
    // The new check overwrites the pending 8 with 2. Adding them up would have paid 10.
    EXPECT_EQ(SaveUser()->getGem(), 2u);
    EXPECT_EQ(SaveUser()->getSupportAddGem(), 0u);
    EXPECT_EQ(engine::MessageBox::lastShown()->text, giftMessage(2));
}

TEST_F(OrnexServerSystemTest, ALoginOrALoadErrorWhileARequestIsInFlightIsDropped) {
    // The held reply keeps the client busy during the calls below, and its empty object ends the
    // chain after the login.
    sPeer->script(kLogin, {GameServerPeer::heldReply("{}")});
    session()->login();
    session()->login();
    session()->reportLoadError("1");
    ASSERT_TRUE(sPeer->waitForRequests(1));
    sPeer->release();
    ASSERT_TRUE(finishChain());
    // A call that had been queued instead of dropped would appear here as a further request.
    EXPECT_EQ(requestedPaths(), std::vector<std::string>{kLogin});

    // The same session accepts a report again once it is idle.
    sPeer->script(kReportError, {GameServerPeer::reply("{}")});
    session()->reportLoadError("2");
    ASSERT_TRUE(finishChain());
    const nlohmann::json requests = sPeer->requests();
    // The peer was not reset, so the login is still entry 0 and the error report is entry 1.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1]["path"], kReportError);
    const auto fields = fieldsOf(requests[1]);
    ASSERT_GE(fields.size(), 2u);
    EXPECT_EQ(fields[0], std::make_pair(std::string("error_type"), std::string("load_error")));
    EXPECT_EQ(fields[1], std::make_pair(std::string("value"), std::string("2")));
    EXPECT_TRUE(requests[1]["hash_ok"]);
}

TEST_F(OrnexServerSystemTest, TwoUnreadableRecordsAtStartSendOnlyTheFirstReport) {
    // Has to be installed before the restart, since the records are loaded, and found unreadable,
    // in there.
    COrnexServerSystem::installLoadErrorReporter();
    // The temporary streams close at the end of their statements, so both files are complete
    // before the load. An empty file counts as unreadable too.
    std::ofstream(mDirectory.file("user.dat")) << "not-a-save";
    std::ofstream(mDirectory.file("item.dat")) << "";
    // Two replies are ready, so a second report would be answered like the first and show up in
    // the count.
    sPeer->script(kReportError, {GameServerPeer::reply("{}"), GameServerPeer::reply("{}")});

    restartGame();
    ASSERT_TRUE(finishChain());

    const nlohmann::json requests = sPeer->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["path"], kReportError);
    const auto fields = fieldsOf(requests[0]);
    ASSERT_GE(fields.size(), 2u);
    // The first report occupies the client, so the second one meets a busy client and is dropped.
    EXPECT_EQ(fields[1], std::make_pair(std::string("value"), std::string("1")));
}

TEST_F(OrnexServerSystemTest, ASessionGoneBeforeItsReplyIsNotCalledBack) {
    // The id is a valid one, so it would be stored if the reply still reached a session.
    sPeer->script(kLogin, {GameServerPeer::heldReply(R"({"support_id":"S-9"})")});
    session()->login();
    // This reference keeps the manager alive past its session, so the test can watch it become
    // idle. It must be taken before the reset.
    engine::RefPtr<CPaltoServerManager> client(session()->getServerManager());
    TSingleton<COrnexServerSystem>::resetSharedInstance();

    ASSERT_TRUE(sPeer->waitForRequests(1));
    sPeer->release();
    // finishChain() would not do here: it asks the current session, not the manager whose request
    // is still in flight.
    ASSERT_TRUE(stepUntil([&] { return !client->isBusy(); }));
    EXPECT_EQ(SaveUser()->getSupportID(), "-");
    EXPECT_EQ(requestedPaths(), std::vector<std::string>{kLogin});
}

} // namespace

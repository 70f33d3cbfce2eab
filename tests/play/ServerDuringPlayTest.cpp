// The server misbehaving while the game is played: at the splash's login and at the login of every
// return to the foreground. Frames keep coming whatever the server does, and a gift's gems arrive
// once, only after the server confirmed the report, however the replies and the trips to the
// background interleave.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/HttpClient.h"
#include "engine/services/MessageBox.h"
#include "flow/CSceneFlow.h"
#include "quest/CQuestScene.h"
#include "root/CSplashScene.h"
#include "rules/CSavedataUtility.h"
#include "server/COrnexServerSystem.h"
#include "server/CPaltoServerManager.h"
#include "support/FlowSteps.h"
#include "support/SceneHarness.h"
#include "tests/server/GameServerPeer.h"

namespace {

using testing_support::GameServerPeer;
using Json = nlohmann::json;

constexpr const char* kLogin = CPaltoServerManager::kLoginPath;
constexpr const char* kCheck = CPaltoServerManager::kCheckEventPath;
constexpr const char* kReport = CPaltoServerManager::kReportEventPath;

// The splash stands 2 s and fades for 0.5 s: 150 frames. A login that held the frames back would
// blow far past this.
constexpr int kSplashFrameBound = 200;

struct ServerFault {
    const char* name;
    Json reply;
    // Answered only when the test lets it go, so still in flight for as many frames as it likes.
    bool held = false;
};

// Everything the peer can do wrong to one request. A hang outlives the client's total timeout.
std::vector<ServerFault> faults() {
    return {
        {"hang", GameServerPeer::heldReply(R"({"support_id":"S-1"})"), true},
        {"drip", GameServerPeer::drippedReply(R"({"support_id":"S-1"})")},
        {"garbage", GameServerPeer::reply("<html>}{ not json")},
        {"empty", GameServerPeer::reply("")},
        {"status 500", GameServerPeer::reply(R"({"support_id":"S-1"})", 500)},
    };
}

Json loginReply() { return GameServerPeer::reply(R"({"support_id":"S-1"})"); }
Json giftReply(unsigned gems) {
    return GameServerPeer::reply(Json::array({{{"event", "add_gem"}, {"value", gems}}}).dump());
}

class ServerDuringPlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sPeer = std::make_unique<GameServerPeer>(TROMELIA_SERVER_SALT); }
    static void TearDownTestSuite() { sPeer.reset(); }

    void SetUp() override {
        ASSERT_NE(sPeer->port(), 0) << "the loopback peer did not start";
        freshGame();
    }
    void TearDown() override {
        mGame.reset();
        sPeer->reset();
    }

    // A new game in a new data folder, its requests going to the peer, which forgets everything.
    void freshGame() {
        mGame.reset();
        sPeer->reset();
        mGame = std::make_unique<scene_test::SceneHarness>();
        game().useServer(sPeer->baseUrl());
        shortTimeouts();
    }
    scene_test::SceneHarness& game() { return *mGame; }

    static void shortTimeouts() { engine::HttpClient::getInstance()->setTimeouts(1, 2); }

    bool busy() const { return COrnexServerSystem::sharedInstance()->getServerManager()->isBusy(); }

    // Frames until `done` holds. The real-time deadline only keeps a broken client from hanging
    // the test; nothing is measured against it.
    bool stepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            game().step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Frames until `count` requests reached the peer: each request of the chain is sent from the
    // previous one's completion, which only a frame delivers.
    bool stepUntilRequests(size_t count) {
        return stepUntil([count] { return sPeer->requests().size() >= count; });
    }
    // ... and until the last one has been answered.
    bool settle(size_t count) {
        return stepUntilRequests(count) && stepUntil([this] { return !busy(); });
    }

    // Launches a new game and steps frames until the splash has moved on; the number of frames it
    // took, or -1 when it never did within the bound.
    int launchAndCountSplashFrames() {
        if (!game().launch()) return -1;
        for (int frame = 1; frame <= kSplashFrameBound; ++frame) {
            game().step();
            if (CSceneFlow::lastStep() != nullptr && !dynamic_cast<CSplashScene*>(game().runningScene())) {
                return frame;
            }
        }
        return -1;
    }

    void backAndForth() {
        game().toBackground();
        game().step();
        game().toForeground();
        game().step();
    }

    inline static std::unique_ptr<GameServerPeer> sPeer;
    std::unique_ptr<scene_test::SceneHarness> mGame;
};

TEST_F(ServerDuringPlayTest, NoServerFaultHoldsTheFramesBackOrTouchesTheGems) {
    for (const ServerFault& fault : faults()) {
        SCOPED_TRACE(fault.name);
        freshGame();
        // Longer than the test takes: a frame that waited for the hung login could not end
        // before the login did.
        engine::HttpClient::getInstance()->setTimeouts(1, 60);
        // The fault again at each of three returns to the foreground.
        sPeer->script(kLogin, {fault.reply, fault.reply, fault.reply, fault.reply});
        sPeer->script(kCheck, {GameServerPeer::reply("[]"), GameServerPeer::reply("[]")});

        const int splashFrames = launchAndCountSplashFrames();
        EXPECT_GT(splashFrames, 0) << "the splash did not move on within " << kSplashFrameBound << " frames";
        if (fault.held) {
            EXPECT_TRUE(busy()) << "the frames ran while the login was out";
        }
        const unsigned gems = SaveUser()->getGem();
        for (int trip = 0; trip < 3; ++trip) {
            backAndForth();
            // The tab opens within a few frames, whatever the login in flight is doing.
            ASSERT_TRUE(CSceneFlow::openTab(CTabBar::kTabQuest));
            int frames = 0;
            while (!dynamic_cast<CQuestScene*>(game().runningScene()) && frames < 120) {
                game().step();
                ++frames;
            }
            EXPECT_LT(frames, 120) << "trip " << trip;
        }
        if (fault.held) {
            EXPECT_TRUE(busy()) << "the frames ran while the login was out";
        }
        sPeer->release();
        EXPECT_TRUE(stepUntil([this] { return !busy(); }));
        EXPECT_EQ(SaveUser()->getGem(), gems);
        EXPECT_EQ(SaveUser()->getSupportAddGem(), 0u);
        EXPECT_EQ(engine::MessageBox::shownCount(), 0u);
    }
}

TEST_F(ServerDuringPlayTest, AGiftWhoseReportIsAnsweredWhileTheGameIsAwayArrivesOnce) {
    sPeer->script(kLogin, {loginReply(), loginReply()});
    sPeer->script(kCheck, {giftReply(3), GameServerPeer::reply("[]")});
    sPeer->script(kReport, {GameServerPeer::heldReply("{}")});
    ASSERT_GT(launchAndCountSplashFrames(), 0);
    ASSERT_TRUE(stepUntilRequests(3));
    const unsigned gems = SaveUser()->getGem();
    EXPECT_EQ(SaveUser()->getSupportAddGem(), 3u) << "pending, not granted, while the report is out";

    // Away and back twice with the report still out: the logins of the returns are not sent.
    backAndForth();
    game().toBackground();
    sPeer->release();
    game().toForeground();
    ASSERT_TRUE(stepUntil([this] { return !busy(); }));
    EXPECT_EQ(SaveUser()->getGem(), gems + 3);
    EXPECT_EQ(engine::MessageBox::shownCount(), 1u);

    // The next return logs in again; the server has seen the report and lists nothing.
    backAndForth();
    ASSERT_TRUE(settle(5));
    EXPECT_EQ(SaveUser()->getGem(), gems + 3);
    EXPECT_EQ(SaveUser()->getSupportAddGem(), 0u);
    EXPECT_EQ(engine::MessageBox::shownCount(), 1u);

    // What was granted is in the saves: a restart finds it once.
    game().toBackground();
    ASSERT_TRUE(game().restart());
    game().run(3.0f);
    EXPECT_EQ(SaveUser()->getGem(), gems + 3);
}

TEST_F(ServerDuringPlayTest, AFailedReportNeverGrantsAndTheGiftArrivesOnceWhenAReportSucceeds) {
    const std::vector<ServerFault> failures = {
        {"hang", GameServerPeer::heldReply("{}")},
        {"garbage", GameServerPeer::reply("}{")},
        {"empty", GameServerPeer::reply("")},
        {"status 500", GameServerPeer::reply("{}", 500)},
    };
    for (const ServerFault& failure : failures) {
        SCOPED_TRACE(failure.name);
        freshGame();
        sPeer->script(kLogin, {loginReply(), loginReply()});
        sPeer->script(kCheck, {giftReply(2), giftReply(2)});
        sPeer->script(kReport, {failure.reply, GameServerPeer::reply("{}")});
        ASSERT_GT(launchAndCountSplashFrames(), 0);
        const unsigned gems = SaveUser()->getGem();
        ASSERT_TRUE(settle(3)) << "a hang ends at the client's timeout";
        EXPECT_EQ(SaveUser()->getGem(), gems);
        EXPECT_EQ(SaveUser()->getSupportAddGem(), 2u);
        EXPECT_EQ(engine::MessageBox::shownCount(), 0u);

        // A trip to the background and back checks again and reports again, this time confirmed.
        sPeer->release();
        backAndForth();
        ASSERT_TRUE(settle(6));
        EXPECT_EQ(SaveUser()->getGem(), gems + 2);
        EXPECT_EQ(SaveUser()->getSupportAddGem(), 0u);
        EXPECT_EQ(engine::MessageBox::shownCount(), 1u);
    }
}

TEST_F(ServerDuringPlayTest, AGameQuitWhileItsReportIsOutGrantsNothingUntilTheNextConfirmedReport) {
    sPeer->script(kLogin, {loginReply(), loginReply()});
    sPeer->script(kCheck, {giftReply(4), giftReply(4)});
    sPeer->script(kReport, {GameServerPeer::heldReply("{}"), GameServerPeer::reply("{}")});
    ASSERT_GT(launchAndCountSplashFrames(), 0);
    ASSERT_TRUE(stepUntilRequests(3));
    const unsigned gems = SaveUser()->getGem();
    game().toBackground();

    // The player ends the game from the background; the reply comes to nobody.
    ASSERT_TRUE(game().restart());
    shortTimeouts();
    sPeer->release();
    game().run(3.0f);
    ASSERT_TRUE(settle(6));
    EXPECT_EQ(SaveUser()->getGem(), gems + 4);
    EXPECT_EQ(SaveUser()->getSupportAddGem(), 0u);
    EXPECT_EQ(engine::MessageBox::shownCount(), 1u);
}

} // namespace

// The real game, headless, against the real server on loopback: the login's support id kept in the
// save, a grant of 5 gems that arrives once however often the game starts again, and the report of
// a save record the game could not read, kept and listed by support's tool.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "../base/TempDirectory.h"
#include "GameStore.h"
#include "ServerProcess.h"
#include "SqliteDatabase.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "rules/CSavedataUtility.h"

namespace {

using server_test::ChildProcess;
using server_test::ServerProcess;

const std::string kGame = std::string(TROMELIA_BINARY_DIR) + "/host/tromelia";

struct SavedUser {
    std::string supportId;
    unsigned gems = 0;
    unsigned pendingGems = 0;
};

// Polls until `done` holds. The deadline only keeps a broken game from hanging the test; nothing
// is measured.
bool waitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

class GameAgainstServerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(mDirectory.path().empty());
        mServer = std::make_unique<ServerProcess>(db(), mDirectory.file("server.log"));
        ASSERT_NE(mServer->port(), 0) << "the server did not start";
        mStore = std::make_unique<gameserver::GameStore>(
            std::make_unique<gameserver::SqliteDatabase>(mDirectory.file("server.db")));
    }
    void TearDown() override {
        engine::UserDefault::resetInstance();
        engine::FileUtils::resetInstance();
        CSavedata::resetSharedSavedata();
    }

    std::string db() const { return "sqlite:" + mDirectory.file("server.db"); }
    std::string dataDir() const { return mDirectory.file("data"); }

    // The game running in real time, headless, until stopped.
    std::unique_ptr<ChildProcess> startGame() {
        return std::make_unique<ChildProcess>(
            std::vector<std::string>{kGame, "--headless", "--server", mServer->url(), "--data-dir", dataDir()},
            mDirectory.file("game.log"), mDirectory.file("game.log"));
    }
    // Going to the background saves every record; then the game exits.
    static void stopGame(ChildProcess& game) {
        game.kill(SIGTERM);
        EXPECT_EQ(game.wait(), 0);
    }

    // The user record as the game saved it, read as the game reads it.
    SavedUser saved() {
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance()->setWritablePath(dataDir());
        engine::UserDefault::resetInstance();
        CSavedata::resetSharedSavedata();
        Savedata()->doLoad();
        return {SaveUser()->getSupportID(), SaveUser()->getGem(), SaveUser()->getSupportAddGem()};
    }
    // How often the game said that support sent 5 gems.
    int giftMessages() const {
        std::ifstream log(mDirectory.file("game.log"));
        const std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        const std::string message = "魔法石5コが贈られました";
        int count = 0;
        for (size_t at = output.find(message); at != std::string::npos; at = output.find(message, at + 1)) ++count;
        return count;
    }
    int64_t checks() {
        const auto players = mStore->players(std::nullopt);
        return players.empty() ? 0 : players[0].checks;
    }

    testing_support::TempDirectory mDirectory;
    std::unique_ptr<ServerProcess> mServer;
    std::unique_ptr<gameserver::GameStore> mStore;
};

TEST_F(GameAgainstServerTest, TheSupportIdIsSavedAndAGrantOfFiveGemsArrivesOnceAcrossRestarts) {
    auto game = startGame();
    ASSERT_TRUE(waitFor([this] { return checks() == 1; })) << "no login and gift check; see game.log";
    stopGame(*game);
    const SavedUser first = saved();
    const auto players = mStore->players(std::nullopt);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(first.supportId, players[0].supportId);
    EXPECT_EQ(players[0].info, "シナリオ: 0");

    const auto granted = server_test::runTool({"grant", "--db", db(), "--support-id", first.supportId, "--gems", "5"});
    ASSERT_EQ(granted.status, 0) << granted.out;

    game = startGame();
    // Shown (headless: printed) once the gems are in and saved. The data folder is not read while
    // the game runs: a load tidies the folder, which could disturb a save under way.
    ASSERT_TRUE(waitFor([this] { return giftMessages() == 1; })) << "the gift never arrived; see game.log";
    stopGame(*game);
    EXPECT_EQ(saved().gems, first.gems + 5);
    EXPECT_EQ(saved().pendingGems, 0u);
    EXPECT_TRUE(mStore->gifts(first.supportId).at(0).deliveredAt);

    game = startGame();
    ASSERT_TRUE(waitFor([this] { return checks() == 3; }));
    stopGame(*game);
    EXPECT_EQ(saved().gems, first.gems + 5) << "the gift came once";
    EXPECT_EQ(saved().pendingGems, 0u) << "and is not waiting to come again";
    EXPECT_EQ(giftMessages(), 1);
    EXPECT_EQ(saved().supportId, first.supportId);
    EXPECT_EQ(mStore->players(std::nullopt).at(0).logins, 3);
}

TEST_F(GameAgainstServerTest, TheReportOfAnUnreadableRecordIsStoredAndListed) {
    std::filesystem::create_directories(dataDir());
    std::ofstream(mDirectory.file("data/log.dat")) << "not a record at all";
    auto game = startGame();
    ASSERT_TRUE(waitFor([this] { return !mStore->errors(0).empty(); })) << "no report arrived; see game.log";
    stopGame(*game);
    const auto errors = mStore->errors(0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].errorType, "load_error");
    EXPECT_EQ(errors[0].value, "1");

    const auto listed = server_test::runTool({"errors", "--db", db()});
    ASSERT_EQ(listed.status, 0);
    EXPECT_NE(listed.out.find("\t" + errors[0].supportId + "\t"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("\tload_error\t1\n"), std::string::npos) << listed.out;
}

} // namespace

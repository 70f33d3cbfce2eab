// A support id already taken is drawn again, a bounded number of times: a player is never made
// with another's id, and a database that refuses every id fails the login instead of spinning.
#include <gtest/gtest.h>

#include <memory>

#include "../base/TempDirectory.h"
#include "GameStore.h"
#include "SqlConflict.h"
#include "SqliteDatabase.h"

namespace {

using gameserver::SqlTransaction;

// SQLite, except that the first `conflicts` transactions after arming fail as a taken id would.
class TakenIdsDatabase final : public gameserver::SqlDatabase {
public:
    explicit TakenIdsDatabase(const std::string& path) : mInner(path) {}

    void transact(const std::function<void(SqlTransaction&)>& work) override {
        ++mTransactions;
        if (mConflicts > 0) {
            --mConflicts;
            throw gameserver::SqlConflict("UNIQUE constraint failed: players.support_id");
        }
        mInner.transact(work);
    }
    std::string idColumn() const override { return mInner.idColumn(); }
    std::string migrationLock() const override { return mInner.migrationLock(); }

    int mConflicts = 0;
    int mTransactions = 0;

private:
    gameserver::SqliteDatabase mInner;
};

class SupportIdDrawTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(mDirectory.path().empty());
        auto database = std::make_unique<TakenIdsDatabase>(mDirectory.file("server.db"));
        mDatabase = database.get();
        mStore = std::make_unique<gameserver::GameStore>(std::move(database));
    }

    testing_support::TempDirectory mDirectory;
    TakenIdsDatabase* mDatabase = nullptr;
    std::unique_ptr<gameserver::GameStore> mStore;
};

TEST_F(SupportIdDrawTest, ATakenIdIsDrawnAgain) {
    mDatabase->mConflicts = 3;
    mDatabase->mTransactions = 0;
    const std::string supportId = mStore->login({"user-a", "", "", "", "", 1000});
    EXPECT_EQ(mDatabase->mTransactions, 4);
    EXPECT_EQ(mStore->players(supportId).size(), 1u);
    mDatabase->mConflicts = 2;
    EXPECT_EQ(mStore->storeError("user-b", "load_error", "1", 1000).size(), 9u);
}

TEST_F(SupportIdDrawTest, ADatabaseThatTakesNoIdFailsTheLoginAfterAFewDraws) {
    mDatabase->mConflicts = 1000;
    mDatabase->mTransactions = 0;
    EXPECT_THROW(mStore->login({"user-a", "", "", "", "", 1000}), gameserver::SqlConflict);
    EXPECT_LE(mDatabase->mTransactions, 8);
}

} // namespace

// The butler's sales while the player is away from the shop.
#include "RulesTestFixture.h"
#include "rules/CSalesRules.h"
#include "support/RecordWriter.h"

namespace {

// Item 5 (マンドラゴラ): price 130, four picks per unit. Item 1 (薬草): price 30, one pick.
constexpr unsigned kSlowItem = 5;
constexpr unsigned kQuickItem = 1;
constexpr unsigned kNow = static_cast<unsigned>(RulesTest::kNoon);

} // namespace

class AutoSellsTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        WriteShop()->setShelfLevel(2);
    }

    unsigned unitsOnShelves() const {
        unsigned units = 0;
        for (unsigned shelf = 1; shelf <= 6; ++shelf) units += SaveShop()->getStock(shelf);
        return units;
    }
};

TEST_F(AutoSellsTest, FinishTimeIsWhenEveryVisitorPickingAShelfWouldEmptyIt) {
    stockShelf(1, kSlowItem, 3);
    WriteShop()->setCountForSell(1, 2);
    // Beyond the shelf level: not in use, not counted.
    stockShelf(3, kQuickItem, 5);

    mpRules->sales().onStartAutoSells();
    EXPECT_EQ(SaveShop()->getAutoSellsStartTime(), kNow);
    EXPECT_EQ(SaveShop()->getAutoSellsFinishTime(), kNow + (4 * 2 + 2) * 24);

    // The two shelves add up.
    stockShelf(2, kQuickItem, 2);
    mpRules->sales().onStartAutoSells();
    EXPECT_EQ(SaveShop()->getAutoSellsFinishTime(), kNow + 240 + (1 * 1 + 1) * 24);
}

TEST_F(AutoSellsTest, EmptyShelvesLeaveTheStoredTimesAlone) {
    WriteShop()->setAutoSellsStartTime(0);
    WriteShop()->setAutoSellsFinishTime(0);
    mpRules->sales().onStartAutoSells();
    EXPECT_EQ(SaveShop()->getAutoSellsStartTime(), 0u);
    EXPECT_EQ(SaveShop()->getAutoSellsFinishTime(), 0u);
    EXPECT_EQ(mpRules->sales().onFinishAutoSells(), 0u);
}

TEST_F(AutoSellsTest, SettlementsByTheTimeOfReturn) {
    struct Case {
        const char* name;
        int64_t returnAfter;
        unsigned earned;
        unsigned unitsLeft;
        unsigned visitorCount;
    };
    // Shelf 1: 3 units of the slow item (12 picks, 288 s); shelf 2: 2 of the quick one (48 s).
    // Past the finish every unit sells (3 x 130 + 2 x 30) and each further 24 s is one more
    // visitor; before the first 24 s nobody came.
    const Case cases[] = {
        {"after 23 s", 23, 0, 5, 0},
        {"at the finish", 336, 450, 0, 5},
        {"an hour later", 336 + 3600, 450, 0, 5 + 150},
        {"clock set back before the start", -60, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSavedata::resetSharedSavedata();
        mpRules = Savedata();
        engine::Clock::setFixed(kNoon);
        WriteShop()->setShelfLevel(2);
        stockShelf(1, kSlowItem, 3);
        stockShelf(2, kQuickItem, 2);
        mpRules->sales().onStartAutoSells();
        ASSERT_EQ(SaveShop()->getAutoSellsFinishTime(), kNow + 336);

        advanceClock(c.returnAfter);
        EXPECT_EQ(mpRules->sales().onFinishAutoSells(), c.earned);
        EXPECT_EQ(unitsOnShelves(), c.unitsLeft);
        EXPECT_EQ(SaveShop()->getPoolMoney(), c.earned);
        EXPECT_EQ(SaveLog()->getAdviserSells(), c.earned);
        EXPECT_EQ(SaveLog()->getVisitorCount(), c.visitorCount);
        EXPECT_EQ(SaveShop()->getAutoSellsStartTime(), 0u);
        EXPECT_EQ(SaveShop()->getAutoSellsFinishTime(), 0u);
        EXPECT_EQ(mpRules->sales().onFinishAutoSells(), 0u) << "settled once";
    }
}

TEST_F(AutoSellsTest, PartlyElapsedAbsenceServesOneVisitorPerTwentyFourSeconds) {
    // With one shelf in use every visitor picks it, so the outcome is fixed: nine visitors, of
    // whom the fourth and the eighth each buy a unit.
    WriteShop()->setShelfLevel(1);
    stockShelf(1, kSlowItem, 3);
    mpRules->sales().onStartAutoSells();
    advanceClock(9 * 24 + 23);

    EXPECT_EQ(mpRules->sales().onFinishAutoSells(), 260u);
    EXPECT_EQ(SaveShop()->getStock(1), 1u);
    EXPECT_EQ(SaveShop()->getCountForSell(1), 3u);
    EXPECT_EQ(SaveItem()->getStock(kSlowItem), 1u);
    // Nine visits, and each of the two purchases counted itself too.
    EXPECT_EQ(SaveLog()->getVisitorCount(), 11u);
    EXPECT_EQ(SaveLog()->getAdviserSells(), 260u);
}

TEST_F(AutoSellsTest, AShelfHoldingAnItemTheTableDoesNotKnowCountsAsEmpty) {
    stockShelf(2, kQuickItem, 2);
    WriteShop()->setItem(1, 999);
    WriteShop()->setStock(1, 3);
    WriteShop()->setCountForSell(1, 1);
    mpRules->sales().onStartAutoSells();
    // Only shelf 2 counts: two units, one pick each.
    EXPECT_EQ(SaveShop()->getAutoSellsFinishTime() - SaveShop()->getAutoSellsStartTime(), 2u * 24);

    for (const unsigned away : {30u, 10000u}) {
        SCOPED_TRACE(away);
        stockShelf(2, kQuickItem, 2);
        WriteShop()->setAutoSellsStartTime(kNow);
        WriteShop()->setAutoSellsFinishTime(kNow + 48);
        engine::Clock::setFixed(kNow + away);
        mpRules->sales().onFinishAutoSells();
        EXPECT_EQ(SaveShop()->getItem(1), 999u);
        EXPECT_EQ(SaveShop()->getStock(1), 3u);
        EXPECT_EQ(SaveShop()->getCountForSell(1), 1u);
        engine::Clock::setFixed(kNow);
    }
}

TEST_F(AutoSellsTest, RandomVisitorsNeverSellMoreThanTheShelvesHeld) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        CSavedata::resetSharedSavedata();
        mpRules = Savedata();
        CRandom::setSeed(seed);
        engine::Clock::setFixed(kNoon);
        WriteShop()->setShelfLevel(3);
        stockShelf(1, kQuickItem, 1);
        stockShelf(2, kSlowItem, 3);
        mpRules->sales().onStartAutoSells();
        const unsigned span = SaveShop()->getAutoSellsFinishTime() - kNow;
        advanceClock(seed * (span - 1) / 40);

        const unsigned earned = mpRules->sales().onFinishAutoSells();
        const unsigned soldQuick = 1 - SaveShop()->getStock(1);
        const unsigned soldSlow = 3 - SaveShop()->getStock(2);
        EXPECT_LE(SaveShop()->getStock(2), 3u);
        EXPECT_EQ(earned, soldQuick * 30 + soldSlow * 130);
        EXPECT_EQ(SaveShop()->getPoolMoney(), earned);
        EXPECT_EQ(SaveItem()->getStock(kQuickItem), SaveShop()->getStock(1));
        EXPECT_EQ(SaveItem()->getStock(kSlowItem), SaveShop()->getStock(2));
    }
}

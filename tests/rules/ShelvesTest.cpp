// Placing items on shelves, the free stock behind it, and items found.
#include "RulesTestFixture.h"
#include "rules/CSalesRules.h"
#include "support/RecordWriter.h"

namespace {

// Item 5 (マンドラゴラ): four picks per unit.
constexpr unsigned kItem = 5;

} // namespace

TEST_F(RulesTest, PlacementIsLimitedByFreeStockAndShelfSize) {
    struct Case {
        unsigned owned;
        unsigned onOtherShelf;
        unsigned asked;
        unsigned placed;
    };
    const Case cases[] = {
        {10, 3, 100, 7},  // 7 free, a shelf of 10
        {25, 0, 100, 10}, // the shelf's maximum
        {25, 0, 4, 4},    // what was asked for
        {3, 3, 5, 0},     // nothing free: the item goes up with no units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.owned << " owned, " << c.onOtherShelf << " elsewhere, " << c.asked);
        CSavedata::resetSharedSavedata();
        mpRules = Savedata();
        WriteItem()->setStock(kItem, c.owned);
        if (c.onOtherShelf > 0) mpRules->sales().setItemToShelf(2, kItem, c.onOtherShelf);

        mpRules->sales().setItemToShelf(1, kItem, c.asked);
        EXPECT_EQ(SaveShop()->getStock(1), c.placed);
        EXPECT_EQ(SaveShop()->getItem(1), kItem);
        EXPECT_EQ(SaveShop()->getCountForSell(1), 4u);
        EXPECT_EQ(mpRules->sales().getFreeStock(kItem), c.owned - c.onOtherShelf - c.placed);
        EXPECT_EQ(SaveItem()->getStock(kItem), c.owned) << "owned stock includes the shelves";
    }
}

TEST_F(RulesTest, MovingTheSameItemOnItsShelfReusesItsOwnUnits) {
    WriteItem()->setStock(kItem, 8);
    mpRules->sales().setItemToShelf(1, kItem, 8);
    ASSERT_EQ(mpRules->sales().getFreeStock(kItem), 0u);
    WriteShop()->setCountForSell(1, 1);

    mpRules->sales().setItemToShelf(1, kItem, 6);
    EXPECT_EQ(SaveShop()->getStock(1), 6u);
    EXPECT_EQ(SaveShop()->getCountForSell(1), 4u);
    EXPECT_EQ(mpRules->sales().getFreeStock(kItem), 2u);

    // The two-argument form fills the shelf as far as stock and size allow.
    mpRules->sales().setItemToShelf(1, kItem);
    EXPECT_EQ(SaveShop()->getStock(1), 8u);
}

TEST_F(RulesTest, NoItemOrNoCountEmptiesTheShelf) {
    struct Case {
        const char* name;
        void (*place)(CSavedataUtility*);
    };
    const Case cases[] = {
        {"count 0", [](CSavedataUtility* r) { r->sales().setItemToShelf(1, kItem, 0); }},
        {"item 0", [](CSavedataUtility* r) { r->sales().setItemToShelf(1, 0, 5); }},
        {"item 0, whole stock", [](CSavedataUtility* r) { r->sales().setItemToShelf(1, 0); }},
        {"nothing owned, whole stock", [](CSavedataUtility* r) { r->sales().setItemToShelf(1, 7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteItem()->setStock(kItem, 5);
        mpRules->sales().setItemToShelf(1, kItem, 5);
        c.place(mpRules);
        EXPECT_EQ(SaveShop()->getItem(1), 0u);
        EXPECT_EQ(SaveShop()->getStock(1), 0u);
        EXPECT_EQ(SaveShop()->getCountForSell(1), 0u);
        EXPECT_EQ(mpRules->sales().getFreeStock(kItem), 5u);
    }
}

TEST_F(RulesTest, FreeStockNeverWrapsWhenShelvesHoldMoreThanIsOwned) {
    // A save edited or broken by hand: the shelves claim more units than the store room has.
    WriteShop()->setItem(1, kItem);
    WriteShop()->setStock(1, 6);
    WriteShop()->setItem(4, kItem);
    WriteShop()->setStock(4, 2);
    WriteItem()->setStock(kItem, 5);
    EXPECT_EQ(mpRules->sales().getFreeStock(kItem), 0u);
    mpRules->sales().setItemToShelf(2, kItem, 10);
    EXPECT_EQ(SaveShop()->getStock(2), 0u);
}

TEST_F(RulesTest, FoundItemsAreNewOnlyTheFirstTime) {
    mpRules->sales().onGetItem(kItem, 3);
    EXPECT_TRUE(SaveItem()->getVisible(kItem));
    EXPECT_TRUE(SaveItem()->isNew(kItem));
    EXPECT_EQ(SaveItem()->getStock(kItem), 3u);
    EXPECT_EQ(SaveItem()->getLastGetTime(kItem), static_cast<unsigned>(kNoon));

    // The item book took the mark off; finding more later does not put it back.
    WriteItem()->setNew(kItem, false);
    advanceClock(90);
    mpRules->sales().onGetItem(kItem, 2);
    EXPECT_FALSE(SaveItem()->isNew(kItem));
    EXPECT_EQ(SaveItem()->getStock(kItem), 5u);
    EXPECT_EQ(SaveItem()->getLastGetTime(kItem), static_cast<unsigned>(kNoon + 90));
}

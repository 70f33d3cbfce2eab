// What one visitor at a shelf does to the records: the countdown, the sale, the sales bonus, the
// fever points and today's missions.
#include "RulesTestFixture.h"
#include "rules/CFloorRules.h"
#include "rules/CQuestRules.h"
#include "rules/CSalesRules.h"
#include "support/RecordWriter.h"

namespace {

// Item 5 (マンドラゴラ): price 130, four picks per unit, bonus after 8 units.
constexpr unsigned kSlowItem = 5;
// Item 6 (ショートソード): price 150, bonus after 5 units: +2 mercenary attack.
constexpr unsigned kBonusItem = 6;

} // namespace

// Each row makes the shelf as ready to sell as it can be, with a countdown of 1 and sell-now set,
// so any step that ran too early would show. The check for an item and its stock therefore has to
// come before the countdown, the visitor log and the pool are touched; a visitor at an empty shelf
// is not even counted as one.
TEST_F(RulesTest, VisitorAtAnEmptyShelfChangesNothing) {
    struct Case {
        const char* name;
        unsigned item;
        unsigned stock;
    };
    // An item id the table does not know (a damaged or edited save) is no item either.
    for (const Case& c : {Case{"no item", 0, 3}, Case{"no stock", kSlowItem, 0}, Case{"unknown item", 999, 3}}) {
        SCOPED_TRACE(c.name);
        WriteShop()->setItem(1, c.item);
        WriteShop()->setStock(1, c.stock);
        WriteShop()->setCountForSell(1, 1);
        EXPECT_EQ(mpRules->sales().onVisitorPurchased(1, true), 0u);
        EXPECT_EQ(SaveShop()->getStock(1), c.stock);
        EXPECT_EQ(SaveShop()->getCountForSell(1), 1u);
        EXPECT_EQ(SaveLog()->getVisitorCount(), 0u);
        EXPECT_EQ(SaveShop()->getPoolMoney(), 0u);
    }
}

// A fresh placement sets the countdown to the item's four picks. Three picks take it to 3, 2 and 1
// and earn nothing; the fourth pays 130 and puts it back to 4 for the next unit.
TEST_F(RulesTest, FourthPickOfACountFourItemSellsAndRestartsTheCountdown) {
    stockShelf(1, kSlowItem, 3);
    ASSERT_EQ(SaveShop()->getCountForSell(1), 4u);

    for (unsigned pick = 1; pick <= 3; ++pick) {
        EXPECT_EQ(mpRules->sales().onVisitorPurchased(1, false), 0u) << "pick " << pick;
        EXPECT_EQ(SaveShop()->getCountForSell(1), 4 - pick);
    }
    EXPECT_EQ(mpRules->sales().onVisitorPurchased(1, false), 130u);

    EXPECT_EQ(SaveShop()->getStock(1), 2u);
    EXPECT_EQ(SaveShop()->getCountForSell(1), 4u);
    EXPECT_EQ(SaveShop()->getItem(1), kSlowItem);
    // Owned stock includes the units on shelves, so one sale lowers both the shelf's count and the
    // item's, here from 3 to 2 each.
    EXPECT_EQ(SaveItem()->getStock(kSlowItem), 2u);
    EXPECT_EQ(SaveItem()->getTotalSellCount(kSlowItem), 1u);
    EXPECT_EQ(SaveShop()->getPoolMoney(), 130u);
    EXPECT_EQ(SaveUser()->getMoney(), 0u) << "sales land on the floor, not in the purse";
    // Visitors are counted per pick and sales per unit sold, hence 4 against 1.
    EXPECT_EQ(SaveLog()->getVisitorCount(), 4u);
    EXPECT_EQ(SaveLog()->getSellCount(), 1u);
    EXPECT_EQ(SaveLog()->getSells(), 130u);
    EXPECT_EQ(SaveToday()->getTodaySells(), 130u);
}

// Sell-now skips the countdown but still restarts it after the sale. When the last unit goes, the
// shelf's item id is cleared as well, so the third call meets an empty shelf: it returns 0 and the
// visitor count stays at 2.
TEST_F(RulesTest, SellNowSellsOnTheFirstPickAndTheLastUnitEmptiesTheShelf) {
    stockShelf(1, kSlowItem, 2);

    EXPECT_EQ(mpRules->sales().onVisitorPurchased(1, true), 130u);
    EXPECT_EQ(SaveShop()->getStock(1), 1u);
    EXPECT_EQ(SaveShop()->getCountForSell(1), 4u);

    EXPECT_EQ(mpRules->sales().onVisitorPurchased(1, true), 130u);
    EXPECT_EQ(SaveShop()->getStock(1), 0u);
    EXPECT_EQ(SaveShop()->getItem(1), 0u);
    EXPECT_EQ(SaveItem()->getStock(kSlowItem), 0u);
    EXPECT_EQ(mpRules->sales().onVisitorPurchased(1, true), 0u);
    EXPECT_EQ(SaveLog()->getVisitorCount(), 2u);
}

// The total is set to 4 by hand, so one sale brings it to the 5 that earn the bonus. Later sales
// take it to 6 and then 9, still past the norm; the bonus must not be given again, or attack and
// development level would climb with each sale.
TEST_F(RulesTest, SaleThatReachesTheNormEarnsTheBonusOnce) {
    WriteItem()->addStock(kBonusItem, 10);
    WriteItem()->setTotalSellCount(kBonusItem, 4);

    mpRules->sales().onItemSell(kBonusItem, 1);
    EXPECT_TRUE(SaveItem()->isGotBonus(kBonusItem));
    EXPECT_EQ(mpRules->quests().getSoldierAttackBonus(), 2u);
    EXPECT_EQ(SaveShop()->getGrowLevel(), 1u);
    ASSERT_EQ(mpRules->sales().newBonusItems().size(), 1u);
    EXPECT_EQ(mpRules->sales().newBonusItems()[0]->id, kBonusItem);
    // Development level 1 unlocks the second mercenary.
    EXPECT_TRUE(mpRules->sales().checkNewSoldier());
    // The first call uses up the news of the unlocked mercenary, so asking again gives false
    // although the level is still 1.
    EXPECT_FALSE(mpRules->sales().checkNewSoldier());

    mpRules->sales().onItemSell(kBonusItem, 1);
    mpRules->sales().onItemSell(kBonusItem, 3);
    EXPECT_EQ(mpRules->quests().getSoldierAttackBonus(), 2u);
    EXPECT_EQ(SaveShop()->getGrowLevel(), 1u);
    EXPECT_EQ(mpRules->sales().newBonusItems().size(), 1u);

    // Taking an item also removes it from the waiting list, and an empty list gives a null
    // pointer, which a caller has to check before reading the id.
    EXPECT_EQ(mpRules->sales().takeNewBonusItem()->id, kBonusItem);
    EXPECT_EQ(mpRules->sales().takeNewBonusItem(), nullptr);
}

// The expected numbers are the values after the bonus, not the amount added: the rush goes from 30
// to 35 and the capacity from 1 to 2. The cost rate is a float, so it is scaled by 100 and rounded
// with 0.5 before the cast, which would otherwise cut a value just under 95 down to 94.
TEST_F(RulesTest, EachBonusKindRaisesItsOwnValue) {
    struct Case {
        unsigned item;
        unsigned (*value)(CSavedataUtility*);
        unsigned expected;
    };
    const Case cases[] = {
        {1, [](CSavedataUtility*) { return SaveUser()->getStaminaMax(); }, 11},
        {16, [](CSavedataUtility*) { return SaveUser()->getBonusHealing(); }, 5},
        {8, [](CSavedataUtility* r) { return static_cast<unsigned>(r->floor().getFeverTimeMax()); }, 35},
        {40, [](CSavedataUtility* r) { return r->quests().getSoldierCapacity(); }, 2},
        {6, [](CSavedataUtility* r) { return r->quests().getSoldierAttackBonus(); }, 2},
        {7, [](CSavedataUtility* r) { return static_cast<unsigned>(r->quests().getSoldierCostRate() * 100.0f + 0.5f); }, 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Every row starts from new records, so that no bonus adds to the one before. The rules
        // pointer is fetched again after the reset to keep rules and records in the same game.
        CSavedata::resetSharedSavedata();
        mpRules = Savedata();
        // Level 1 of 2 after the bonus: no mercenary is unlocked at 2.
        WriteShop()->setGrowLevel(1);
        // Called directly, without any sale, so the row depends on the bonus alone and not on the
        // item's norm.
        mpRules->sales().onGetBonus(c.item);
        EXPECT_EQ(c.value(mpRules), c.expected);
        EXPECT_EQ(SaveShop()->getGrowLevel(), 2u);
        EXPECT_FALSE(mpRules->sales().checkNewSoldier());
    }
}

TEST_F(RulesTest, DerivedValuesWithoutBonuses) {
    EXPECT_FLOAT_EQ(mpRules->floor().getFeverTimeMax(), 30.0f);
    EXPECT_EQ(mpRules->quests().getSoldierCapacity(), 1u);
    EXPECT_EQ(mpRules->quests().getSoldierAttackBonus(), 0u);
    EXPECT_FLOAT_EQ(mpRules->quests().getSoldierCostRate(), 1.0f);
    // The stored bonus is in percent points: 15 takes the rate from 1.0 to 0.85.
    WriteUser()->setBonusSoldierCost(15);
    EXPECT_FLOAT_EQ(mpRules->quests().getSoldierCostRate(), 0.85f);
}

// The division drops the remainder: 24 / 3 = 8 and 32 / 3 = 10. The lower limit of 5 matters for
// item 1, where a third of 1 would give no points at all.
TEST_F(RulesTest, FeverPointsGrowWithHowHardTheItemSells) {
    struct Case {
        unsigned item;
        unsigned count;
        unsigned points;
    };
    // Items by their 売れにくさ: up to 17 give 5, then a third of it.
    for (const Case& c : {Case{1, 1, 5}, Case{44, 16, 5}, Case{30, 24, 8}, Case{46, 32, 10}}) {
        SCOPED_TRACE(c.item);
        // Ids start at 1 and rows at 0. Checking the table's count first makes a changed item
        // table fail here, instead of as a puzzling number of points below.
        ASSERT_EQ(DatabaseItem()->allData()[c.item - 1]->count, c.count);
        WriteShop()->setFeverPoint(0);
        WriteItem()->addStock(c.item, 1);
        mpRules->sales().onItemSell(c.item, 1);
        EXPECT_EQ(SaveShop()->getFeverPoint(), c.points);
    }
}

TEST_F(RulesTest, SaleDuringAFeverAddsNoFeverPoints) {
    // Down to the last moments of a rush: any time left is still a rush.
    for (float left : {12.5f, 0.5f, 0.01f}) {
        SCOPED_TRACE(left);
        WriteShop()->setFeverPoint(0);
        WriteShop()->setFeverTime(left);
        WriteItem()->addStock(1, 1);
        // Only the points are held back during a rush; the sale still pays its full 30.
        EXPECT_EQ(mpRules->sales().onItemSell(1, 1), 30u);
        EXPECT_EQ(SaveShop()->getFeverPoint(), 0u);
    }
}

TEST_F(RulesTest, MissionsCountOnlyUntilClearedAndTheLastOneRaisesTheBadge) {
    const unsigned items[] = {1, 2, 3};
    const unsigned norms[] = {2, 1, 1};
    for (unsigned mission = 1; mission <= 3; ++mission) {
        WriteToday()->setMissionItem(mission, items[mission - 1]);
        WriteToday()->setMissionNorm(mission, norms[mission - 1]);
        WriteItem()->addStock(items[mission - 1], 5);
    }
    // Mission 2 starts out cleared, at 1 of 1, so the sale of its item below must leave it there.
    WriteToday()->setMissionCurrent(2, 1);

    mpRules->sales().onItemSell(2, 1);
    EXPECT_EQ(SaveToday()->getMissionCurrent(2), 1u) << "a cleared mission counts no further";
    // Mission 1 needs two sales. With it cleared, mission 3 is still open, so the badge has to
    // stay down.
    mpRules->sales().onItemSell(1, 1);
    mpRules->sales().onItemSell(1, 1);
    EXPECT_EQ(SaveToday()->getMissionCurrent(1), 2u);
    EXPECT_FALSE(SaveToday()->getMissionNew());

    mpRules->sales().onItemSell(3, 1);
    EXPECT_TRUE(SaveToday()->getMissionCleared());
    EXPECT_TRUE(SaveToday()->getMissionNew());

    // The poster took the badge down; later sales of mission items do not raise it again.
    WriteToday()->setMissionNew(false);
    // All three missions are still cleared at this point, so the badge must depend on the sale
    // that clears the last one, not on the cleared state itself.
    mpRules->sales().onItemSell(3, 1);
    mpRules->sales().onItemSell(1, 1);
    EXPECT_FALSE(SaveToday()->getMissionNew());
    EXPECT_EQ(SaveToday()->getMissionCurrent(3), 1u);
}

// A partial collection: 200 of the 500 move, giving 40 + 200 = 240 in the purse and 300 left on
// the floor. The sum of both stays 540.
TEST_F(RulesTest, CollectedCoinsMoveFromThePoolToThePurse) {
    WriteShop()->setPoolMoney(500);
    WriteUser()->setMoney(40);
    mpRules->sales().transferPoolingMoney(200);
    EXPECT_EQ(SaveUser()->getMoney(), 240u);
    EXPECT_EQ(SaveShop()->getPoolMoney(), 300u);
}

// The purchases and payments of the shop's windows: each one checks, pays and records in one call,
// and a refusal changes nothing.
#include "RulesTestFixture.h"
#include "rules/CClockRules.h"
#include "rules/CFloorRules.h"
#include "rules/CMissionRules.h"
#include "rules/CSalesRules.h"
#include "rules/CStoryRules.h"
#include "support/RecordWriter.h"

#include <tuple>

namespace {

using Result = nPurchaseResult;

struct Wallet {
    unsigned money;
    unsigned gems;
};

// Copies both values at the moment of the call, so a wallet kept from before a purchase can be
// compared with the records after it.
Wallet wallet() { return {SaveUser()->getMoney(), SaveUser()->getGem()}; }

} // namespace

using ShopPurchasesTest = RulesTest;

// Story progress names the step to be paid next: 25000 at step 2 leaves 15000, so that step costs
// 10000. Progress 0 and 7 lie outside the payable steps and are refused however much money there
// is.
TEST_F(ShopPurchasesTest, ARepaymentPaysTheStepAndMovesTheStoryOn) {
    struct Case {
        unsigned progress;
        unsigned money;
        Result result;
        unsigned moneyAfter;
    };
    for (const Case& c : {
             Case{1, 1000, nPurchaseResult::kDone, 0},          // exactly enough
             Case{1, 999, nPurchaseResult::kNotEnoughMoney, 999},
             Case{2, 25000, nPurchaseResult::kDone, 15000},
             Case{6, 1000000, nPurchaseResult::kDone, 0},       // the last step
             Case{7, 5000000, nPurchaseResult::kAlreadyRepaid, 5000000},
             Case{0, 5000, nPurchaseResult::kNotOffered, 5000},      // the first story has not played
         }) {
        SCOPED_TRACE(c.progress);
        SCOPED_TRACE(c.money);
        WriteUser()->setStoryProgress(c.progress);
        WriteUser()->setMoney(c.money);
        // No story has the number 99, so finding it afterwards shows that a refused repayment left
        // the output argument alone.
        unsigned story = 99;
        // The question comes before the payment on the same records: it has to give the same
        // answer as the payment and must not pay or move the story itself.
        EXPECT_EQ(mpRules->story().canRepay(), c.result);
        EXPECT_EQ(mpRules->story().repay(story), c.result);
        EXPECT_EQ(SaveUser()->getMoney(), c.moneyAfter);
        const bool paid = c.result == nPurchaseResult::kDone;
        // Paying moves progress on by one, while the story handed back is the step just paid, that
        // is, the progress before the call.
        EXPECT_EQ(SaveUser()->getStoryProgress(), paid ? c.progress + 1 : c.progress);
        EXPECT_EQ(story, paid ? c.progress : 99u) << "the story of the repayment";
    }
}

// The whole debt from the first repayment to the last: each step asks more than the one before,
// is refused one gold short without a change, and paid with exactly its price opens its story.
TEST_F(ShopPurchasesTest, TheDebtIsPaidInRisingStepsEachRefusedOneGoldShort) {
    // Progress 0 would only be answered with kNotOffered, so the walk begins at the first payable
    // step.
    WriteUser()->setStoryProgress(1);
    unsigned previous = 0;
    unsigned steps = 0;
    // Each paid step leaves the purse empty, so the answer here is usually a lack of money; only
    // kAlreadyRepaid ends the loop.
    while (mpRules->story().canRepay() != nPurchaseResult::kAlreadyRepaid) {
        const unsigned step = SaveUser()->getStoryProgress();
        SCOPED_TRACE(step);
        const unsigned price = mpRules->story().repaymentPrice();
        EXPECT_GT(price, previous);
        unsigned story = 99;
        WriteUser()->setMoney(price - 1);
        EXPECT_EQ(mpRules->story().repay(story), nPurchaseResult::kNotEnoughMoney);
        EXPECT_EQ(SaveUser()->getMoney(), price - 1);
        EXPECT_EQ(SaveUser()->getStoryProgress(), step);
        WriteUser()->setMoney(price);
        ASSERT_EQ(mpRules->story().repay(story), nPurchaseResult::kDone);
        EXPECT_EQ(SaveUser()->getMoney(), 0u);
        EXPECT_EQ(story, step);
        previous = price;
        // Ends the test if there are more steps than stories, so a repayment that never reached
        // its end could not keep the loop running.
        ASSERT_LE(++steps, CStoryRules::lastStoryNo());
    }
    EXPECT_EQ(steps, CStoryRules::lastStoryNo()) << "a story for every step";
    EXPECT_EQ(mpRules->story().repaymentPrice(), 0u);
}

// The purse holds exactly 1000 + 10000 for steps 1 and 2. Each call reads the progress anew, so
// the second one pays the next step at its own price, and the third finds no money for step 3.
TEST_F(ShopPurchasesTest, TwoRepaymentCallsPayTwoDifferentSteps) {
    WriteUser()->setStoryProgress(1);
    WriteUser()->setMoney(11000);
    unsigned first = 0;
    unsigned second = 0;
    ASSERT_EQ(mpRules->story().repay(first), nPurchaseResult::kDone);
    EXPECT_EQ(mpRules->story().repaymentPrice(), 10000u);
    ASSERT_EQ(mpRules->story().repay(second), nPurchaseResult::kDone);
    EXPECT_EQ(std::tie(first, second), std::make_tuple(1u, 2u));
    EXPECT_EQ(SaveUser()->getMoney(), 0u);
    EXPECT_EQ(mpRules->story().repay(second), nPurchaseResult::kNotEnoughMoney);
}

// The third row has gems to spare, so only the running rush can be the reason for its refusal;
// half a second left is enough.
TEST_F(ShopPurchasesTest, TheRushCostsOneGemAndIsRefusedDuringARush) {
    struct Case {
        unsigned gems;
        float feverTime;
        Result result;
    };
    for (const Case& c : {
             Case{1, 0.0f, nPurchaseResult::kDone},
             Case{0, 0.0f, nPurchaseResult::kNotEnoughGems},
             Case{5, 0.5f, nPurchaseResult::kFeverRunning},
         }) {
        SCOPED_TRACE(c.gems);
        WriteUser()->setGem(c.gems);
        WriteShop()->setFeverTime(c.feverTime);
        WriteShop()->setFeverPoint(300);
        EXPECT_EQ(mpRules->floor().advertise(), c.result);
        const bool done = c.result == nPurchaseResult::kDone;
        EXPECT_EQ(SaveUser()->getGem(), done ? c.gems - 1 : c.gems);
        // A paid rush sets the points to 1000 whatever they were before, and a refusal leaves the
        // 300 as they are.
        EXPECT_EQ(SaveShop()->getFeverPoint(), done ? 1000u : 300u);
    }
}

// No clock rule runs between the two calls. The second gem is there so that the refusal cannot
// come from an empty purse, and it must still be there afterwards.
TEST_F(ShopPurchasesTest, ARushBoughtButNotYetStartedCannotBeBoughtAgain) {
    WriteUser()->setGem(2);
    WriteShop()->setFeverPoint(990);
    ASSERT_EQ(mpRules->floor().advertise(), nPurchaseResult::kDone);
    EXPECT_EQ(mpRules->floor().advertise(), nPurchaseResult::kFeverRunning);
    EXPECT_EQ(SaveUser()->getGem(), 1u);
}

// The fee is 10 for each full 3000 with a minimum of 10: 5999 holds one full 3000 and costs 10,
// 6000 holds two and costs 20, and 100000 holds 33 and costs 330.
TEST_F(ShopPurchasesTest, TheButlersFeeRisesTenGoldForEveryFull3000) {
    for (const auto& [money, fee] : std::initializer_list<std::pair<unsigned, unsigned>>{
             {0, 10}, {3000, 10}, {3001, 10}, {5999, 10}, {6000, 20}, {100000, 330}}) {
        WriteUser()->setMoney(money);
        EXPECT_EQ(mpRules->sales().stockingFee(), fee) << money;
    }
}

TEST_F(ShopPurchasesTest, TheButlerShelvesItemsShortOfTheirBonusFirstThenTheBestEarners) {
    // Four shelves for four items, so the shelf number shows each item's rank.
    WriteShop()->setShelfLevel(4);
    // Item 8 earns by far the most per pick (270 G) but already has its bonus.
    mpRules->sales().onGetItem(8, 5);
    WriteItem()->setGotBonus(8, true);
    // Items 2 and 3 earn the same (20 G per pick): the record's order decides.
    mpRules->sales().onGetItem(3, 4);
    // Item 2 is found after item 3 yet is shelved before it, so the order of finding plays no part
    // in the tie.
    mpRules->sales().onGetItem(2, 4);
    // Item 5 earns 32.5 G per pick.
    mpRules->sales().onGetItem(5, 3);
    // Three full 3000s make the fee 30, which leaves 8970.
    WriteUser()->setMoney(9000);

    EXPECT_EQ(mpRules->sales().stockEveryShelf(), 30u);
    EXPECT_EQ(SaveShop()->getItem(1), 5u);
    EXPECT_EQ(SaveShop()->getItem(2), 2u);
    EXPECT_EQ(SaveShop()->getItem(3), 3u);
    EXPECT_EQ(SaveShop()->getItem(4), 8u);
    EXPECT_EQ(SaveUser()->getMoney(), 8970u);
    EXPECT_EQ(SaveLog()->getAdviserPocketMoney(), 30u);
}

// A shelf holds 10 at this stock level, so 25 units of item 1 take three shelves as 10, 10 and 5.
// Items 4 and 2 then fill the last two of the five.
TEST_F(ShopPurchasesTest, AnItemWithMoreThanAShelfHoldsFillsTheNextShelvesToo) {
    WriteShop()->setShelfLevel(5);
    mpRules->sales().onGetItem(1, 25);
    mpRules->sales().onGetItem(4, 3);
    // Shelf 5 held something the butler takes down first.
    stockShelf(5, 2, 4);
    // All four units of item 2 are on shelf 5, so its free stock is 0 until the shelves are
    // cleared. Without clearing first it could not be placed at all; it lands on shelf 5 again
    // because of its rank.
    mpRules->sales().stockEveryShelf();
    const std::vector<std::pair<unsigned, unsigned>> expected{{1, 10}, {1, 10}, {1, 5}, {4, 3}, {2, 4}};
    for (unsigned shelf = 1; shelf <= 5; ++shelf) {
        EXPECT_EQ(std::make_pair(SaveShop()->getItem(shelf), SaveShop()->getStock(shelf)), expected[shelf - 1])
            << "shelf " << shelf;
    }
}

TEST_F(ShopPurchasesTest, WithNothingInStoreEveryShelfIsEmptiedAndTheFeeStillCharged) {
    WriteShop()->setShelfLevel(2);
    stockShelf(1, 1, 3);
    // Taking away the owned units leaves the shelf still claiming three, which the butler has to
    // clear although there is nothing to put in their place.
    WriteItem()->setStock(1, 0);
    WriteUser()->setMoney(4);
    EXPECT_EQ(mpRules->sales().stockEveryShelf(), 10u);
    EXPECT_EQ(SaveShop()->getItem(1), 0u);
    EXPECT_EQ(SaveShop()->getStock(1), 0u);
    // The purse stops at 0 rather than wrapping below it: only 4 are taken, while the returned fee
    // and the log both carry the full 10.
    EXPECT_EQ(SaveUser()->getMoney(), 0u) << "the fee takes what there is";
    EXPECT_EQ(SaveLog()->getAdviserPocketMoney(), 10u);
}

TEST_F(ShopPurchasesTest, EachUpgradeClimbsToItsTopAndIsThenNoLongerOffered) {
    // A purse at its limit keeps money from being the reason for any refusal, so each loop ends
    // only when the upgrade is no longer offered.
    WriteUser()->setMoney(CSavedataUser::kMoneyLimit);
    std::vector<unsigned> shelfPrices;
    while (mpRules->sales().isUpgradeOffered(CSalesRules::kUpgradeShelfCount)) {
        // The price belongs to the current level and has to be read before the upgrade moves it
        // on. The five prices add up to the 212500 used in the purse check below.
        shelfPrices.push_back(mpRules->sales().upgradePrice(CSalesRules::kUpgradeShelfCount));
        ASSERT_EQ(mpRules->sales().upgrade(CSalesRules::kUpgradeShelfCount), nPurchaseResult::kDone);
    }
    EXPECT_EQ(shelfPrices, (std::vector<unsigned>{500, 2000, 10000, 50000, 150000}));
    EXPECT_EQ(SaveShop()->getShelfLevel(), 6u);

    unsigned stockSpent = 0;
    unsigned steps = 0;
    while (mpRules->sales().isUpgradeOffered(CSalesRules::kUpgradeShelfStock)) {
        stockSpent += mpRules->sales().upgradePrice(CSalesRules::kUpgradeShelfStock);
        ASSERT_EQ(mpRules->sales().upgrade(CSalesRules::kUpgradeShelfStock), nPurchaseResult::kDone);
        ++steps;
    }
    EXPECT_EQ(steps, 20u);
    EXPECT_EQ(SaveShop()->getStockMax(), 30u);
    // 400 G at 10 up to 8000 G at 29.
    EXPECT_EQ(stockSpent, (400u + 8000u) * 20 / 2);
    EXPECT_EQ(SaveUser()->getMoney(), CSavedataUser::kMoneyLimit - 212500 - stockSpent);

    const Wallet before = wallet();
    // At the top the answer is kNotOffered, although the purse still holds plenty, and nothing is
    // charged.
    EXPECT_EQ(mpRules->sales().upgrade(CSalesRules::kUpgradeShelfCount), nPurchaseResult::kNotOffered);
    EXPECT_EQ(mpRules->sales().upgrade(CSalesRules::kUpgradeShelfStock), nPurchaseResult::kNotOffered);
    EXPECT_EQ(wallet().money, before.money);
}

// One gold short changes neither level nor purse; exactly 500 is enough and leaves 0.
TEST_F(ShopPurchasesTest, AnUpgradeNeedsItsWholePrice) {
    WriteUser()->setMoney(499);
    EXPECT_EQ(mpRules->sales().upgrade(CSalesRules::kUpgradeShelfCount), nPurchaseResult::kNotEnoughMoney);
    EXPECT_EQ(SaveShop()->getShelfLevel(), 1u);
    EXPECT_EQ(SaveUser()->getMoney(), 499u);
    WriteUser()->setMoney(500);
    EXPECT_EQ(mpRules->sales().upgrade(CSalesRules::kUpgradeShelfCount), nPurchaseResult::kDone);
    EXPECT_EQ(SaveUser()->getMoney(), 0u);
    EXPECT_EQ(SaveShop()->getShelfLevel(), 2u);
}

TEST_F(ShopPurchasesTest, TheDailyGemNeedsAllThreeTargetsAndIsPaidOncePerDay) {
    // Draws today's targets first, since the norms read below come from that draw.
    mpRules->clock().onTimeElapsed();
    WriteUser()->setGem(2);
    for (unsigned mission = 1; mission <= 2; ++mission) {
        WriteToday()->setMissionCurrent(mission, SaveToday()->getMissionNorm(mission));
    }
    EXPECT_EQ(mpRules->missions().claimMissionBonus(), nPurchaseResult::kTargetsNotMet) << "two of three";
    EXPECT_EQ(SaveUser()->getGem(), 2u);

    // Progress beyond the norm counts as met, so the check has to be "at least" and not "equal".
    WriteToday()->setMissionCurrent(3, SaveToday()->getMissionNorm(3) + 4);
    EXPECT_EQ(mpRules->missions().claimMissionBonus(), nPurchaseResult::kDone);
    // The second claim on the same day pays nothing: the gems go from 2 to 3 and stay there.
    EXPECT_EQ(mpRules->missions().claimMissionBonus(), nPurchaseResult::kAlreadyClaimed);
    EXPECT_EQ(SaveUser()->getGem(), 3u);
    EXPECT_TRUE(SaveToday()->getMissionFinished());

    // A new day draws new targets and the gem can be earned again.
    advanceClock(kDay);
    // Moving the clock changes no record by itself; this call notices the new day. The next claim
    // is then refused for unmet targets and no longer as already claimed, which shows that
    // yesterday's mark and progress are gone.
    mpRules->clock().onTimeElapsed();
    EXPECT_EQ(mpRules->missions().claimMissionBonus(), nPurchaseResult::kTargetsNotMet);
}

// The butler's window, tapped as a player would: the repayment, the rush for a gem, the butler
// stocking every shelf, the way to the upgrades, and every refusal in the butler's words.
#include "ShopWindowsFixture.h"

#include "rules/CSalesRules.h"
#include "shop/ShopTexts.h"
#include "story/StoryScreens.h"
#include "support/FlowSteps.h"
#include "support/RecordWriter.h"

namespace {
using Adviser = CAdviserWindow;
} // namespace

// These tests drive the adviser window through a shared floor and game: write the save records,
// open the window, tap a button by its tag, answer the butler and read the result back. A result
// shows in up to four places: the text in talk(), the user, shop and log records, the strings in
// floor->reports, and whether the window is still showing. A confirmed action changes the records
// and reports once to the floor, while a refused or cancelled one must leave both alone. The
// double-tap and shrinking-window tests cover the moments when a tap could land twice or too late.
TEST_F(ShopWindowsTest, ARepaymentIsConfirmedPaidAndTellsTheFloorItsStory) {
    WriteUser()->setMoney(1000);
    openAdviser();
    EXPECT_EQ(floor->adviser->getPayLabel()->getString(), "返済額: 1000G");

    tapAdviser(Adviser::kPayButtonTag);
    EXPECT_EQ(talk(), "1000Gを返済いたしますか？");
    answerYes();

    // 1000 - 1000 = 0: a balance equal to the amount due is accepted, while the refusal table
    // below shows 999 turned away.
    EXPECT_EQ(SaveUser()->getMoney(), 0u) << "exactly enough";
    EXPECT_EQ(SaveUser()->getStoryProgress(), 2u);
    EXPECT_EQ(floor->reports, std::vector<std::string>{"payMoney 1"});
    EXPECT_FALSE(floor->adviser->isShowing());
}

TEST_F(ShopWindowsTest, CancellingTheRepaymentPaysNothing) {
    // 5000 covers the 1000 due, so only the answer "no" can be what stops the payment.
    WriteUser()->setMoney(5000);
    openAdviser();
    tapAdviser(Adviser::kPayButtonTag);
    answerNo();
    EXPECT_EQ(SaveUser()->getMoney(), 5000u);
    EXPECT_EQ(SaveUser()->getStoryProgress(), 1u);
    // Unlike a confirmed repayment, a cancelled one leaves the window open for another choice.
    EXPECT_TRUE(floor->adviser->isShowing());
    EXPECT_TRUE(floor->reports.empty());
}

TEST_F(ShopWindowsTest, EveryRefusalIsTheButlersMessageAndChangesNothing) {
    struct Case {
        const char* what;
        unsigned progress;
        unsigned money;
        unsigned gems;
        float feverTime;
        int button;
        const char* message;
    };
    for (const Case& c : {
             // Each row removes the other reasons for a refusal: 5000000G rules out a lack of
             // money once the debt is repaid, and three gems rule out a lack of gems during a
             // rush. The 9999G at progress 2 would cover the first step's 1000G, so its refusal
             // shows that the amount due depends on the progress.
             Case{"debt repaid", 7, 5000000, 0, 0, Adviser::kPayButtonTag, shop_texts::kAlreadyRepaid},
             Case{"one short", 1, 999, 0, 0, Adviser::kPayButtonTag, shop_texts::kRepayShort},
             Case{"second step short", 2, 9999, 0, 0, Adviser::kPayButtonTag, shop_texts::kRepayShort},
             Case{"rush running", 1, 0, 3, 12.0f, Adviser::kAdvertiseButtonTag, shop_texts::kFeverRunning},
         }) {
        SCOPED_TRACE(c.what);
        // All four values are written on every pass because the rows share one save; a fever time
        // or balance left from the row before would change which refusal appears.
        WriteUser()->setStoryProgress(c.progress);
        WriteUser()->setMoney(c.money);
        WriteUser()->setGem(c.gems);
        WriteShop()->setFeverTime(c.feverTime);
        openAdviser();
        tapAdviser(c.button);
        EXPECT_EQ(talk(), c.message);
        closeMessage();
        EXPECT_EQ(SaveUser()->getMoney(), c.money);
        EXPECT_EQ(SaveUser()->getGem(), c.gems);
        EXPECT_EQ(SaveUser()->getStoryProgress(), c.progress);
        // The list is not cleared between rows, so this also covers the rows already run.
        EXPECT_TRUE(floor->reports.empty());
        // A refusal leaves the window open, so it is closed here without animation and the next
        // row opens it afresh.
        floor->adviser->dismiss(false);
    }
}

TEST_F(ShopWindowsTest, OnceTheDebtIsRepaidTheWindowShowsNothingToPay) {
    WriteUser()->setStoryProgress(7);
    openAdviser();
    EXPECT_EQ(floor->adviser->getPayLabel()->getString(), "返済額: 0G");
}

TEST_F(ShopWindowsTest, NoTapPaysTwiceForOneRepayment) {
    WriteUser()->setMoney(50000);
    // A tap while the window is still growing does nothing.
    floor->adviser->show(true);
    ASSERT_TRUE(game.tap("adviser/" + std::to_string(Adviser::kPayButtonTag)));
    // This run gives a wrongly accepted tap time to bring up its question, and also lets the
    // window finish growing so that the next taps count.
    game.run(0.3f);
    EXPECT_EQ(talk(), "") << "no question while the window grows";

    // A double tap on the pay button asks once; one on the answer pays once.
    ASSERT_TRUE(game.doubleTap("adviser/" + std::to_string(Adviser::kPayButtonTag)));
    game.run(0.3f);
    ASSERT_EQ(talk(), "1000Gを返済いたしますか？");
    ASSERT_TRUE(game.doubleTap("mpAddedButton"));
    game.run(0.3f);
    // 50000 - 1000 = 49000. The large balance matters: a second payment of 1000 would show as
    // 48000 instead of being hidden by a lack of money.
    EXPECT_EQ(SaveUser()->getMoney(), 49000u);
    EXPECT_EQ(SaveUser()->getStoryProgress(), 2u);
    EXPECT_EQ(talk(), "") << "no second question was queued";
    EXPECT_EQ(floor->reports, std::vector<std::string>{"payMoney 1"});
}

TEST_F(ShopWindowsTest, ATapOnAShrinkingWindowDoesNothing) {
    WriteUser()->setMoney(50000);
    openAdviser();
    floor->adviser->dismiss(true);
    // The window still counts as shown (and is on screen) while it shrinks.
    ASSERT_TRUE(game.tap("adviser/" + std::to_string(Adviser::kPayButtonTag)));
    // Long enough for the shrinking to end, so the window must now count as hidden.
    game.run(0.3f);
    EXPECT_EQ(talk(), "");
    EXPECT_FALSE(floor->adviser->isShowing());
}

TEST_F(ShopWindowsTest, OneGemBuysARush) {
    WriteUser()->setGem(1);
    // Starting from 120 makes the jump to 1000 visible; buying the rush only raises the points
    // here.
    WriteShop()->setFeverPoint(120);
    openAdviser();
    tapAdviser(Adviser::kAdvertiseButtonTag);
    EXPECT_EQ(talk(), shop_texts::kAdvertiseConfirm);
    answerYes();
    EXPECT_EQ(SaveUser()->getGem(), 0u);
    EXPECT_EQ(SaveShop()->getFeverPoint(), 1000u) << "the floor starts the rush in its next frame";
    EXPECT_EQ(floor->reports, std::vector<std::string>{"advertise"});
}

TEST_F(ShopWindowsTest, WithoutAGemTheButlerOffersNoRush) {
    WriteUser()->setGem(0);
    openAdviser();
    tapAdviser(Adviser::kAdvertiseButtonTag);
    // With no gem the tap stays silent: neither the confirmation nor a refusal appears, and the
    // points keep their default.
    EXPECT_EQ(talk(), "");
    EXPECT_EQ(SaveShop()->getFeverPoint(), CSavedataShop::kFeverPointDefault);
}

TEST_F(ShopWindowsTest, TheButlerStocksEveryShelfForHisFee) {
    WriteShop()->setShelfLevel(3);
    Savedata()->sales().onGetItem(1, 12);
    Savedata()->sales().onGetItem(5, 4);
    WriteUser()->setMoney(6500);
    openAdviser();
    tapAdviser(Adviser::kSetItemsButtonTag);
    EXPECT_EQ(talk(), "お嬢様、20Gほど頂ければ、じいがすべての棚に商品を配置いたしますぞ。");
    answerYes();

    // Item 5 brings more per pick than item 1, whose twelve units fill a shelf and a bit.
    EXPECT_EQ(SaveShop()->getItem(1), 5u);
    // Item 5 takes shelf 1, then item 1's twelve units are split: ten on shelf 2 and the remaining
    // two on shelf 3.
    EXPECT_EQ(SaveShop()->getItem(2), 1u);
    EXPECT_EQ(SaveShop()->getStock(2), 10u);
    EXPECT_EQ(SaveShop()->getItem(3), 1u);
    EXPECT_EQ(SaveShop()->getStock(3), 2u);
    EXPECT_EQ(SaveUser()->getMoney(), 6480u);
    // The fee taken from the player, 6500 - 6480 = 20, is also added up in the log.
    EXPECT_EQ(SaveLog()->getAdviserPocketMoney(), 20u);
    EXPECT_EQ(floor->reports, std::vector<std::string>{"setItems"});
    EXPECT_FALSE(floor->adviser->isShowing());
}

TEST_F(ShopWindowsTest, WithNoItemInStockTheShelvesAreEmptiedAndTheFeeStillTaken) {
    WriteShop()->setShelfLevel(2);
    Savedata()->sales().onGetItem(1, 3);
    Savedata()->sales().setItemToShelf(1, 1);
    // The shelf is filled while the item is still owned and the stock is zeroed afterwards, which
    // leaves a shelf naming an item that has run out.
    WriteItem()->setStock(1, 0);
    WriteUser()->setMoney(100);
    openAdviser();
    tapAdviser(Adviser::kSetItemsButtonTag);
    answerYes();
    // Item 0 marks an empty shelf, so the old item must not stay behind when nothing can replace
    // it.
    EXPECT_EQ(SaveShop()->getItem(1), 0u);
    EXPECT_EQ(SaveShop()->getStock(1), 0u);
    EXPECT_EQ(SaveUser()->getMoney(), 90u);
}

TEST_F(ShopWindowsTest, TheUpgradeButtonOpensTheUpgradesAboveTheOpenWindow) {
    openAdviser();
    tapAdviser(Adviser::kUpgradeButtonTag);
    game.run(0.3f);
    EXPECT_EQ(floor->reports, std::vector<std::string>{"upgrade"});
    EXPECT_NE(game.runningScene(), floor);
    EXPECT_NE(game.find("mpMoneyIcon"), nullptr);
    // Paying and stocking close the window, but the upgrades open as another scene over the floor
    // and leave it as it was.
    EXPECT_TRUE(floor->adviser->isShowing()) << "still open underneath";
}

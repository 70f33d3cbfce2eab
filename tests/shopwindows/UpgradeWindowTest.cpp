// The upgrade list, tapped row by row: both improvements up to their last step, the price check,
// and the report back to the shop floor.
#include "ShopWindowsFixture.h"

#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "shop/CUpgradeCell.h"
#include "shop/ShopTexts.h"
#include "support/RecordWriter.h"
#include "widgets/CSpriteFontLabel.h"

// Drives the upgrade window by taps and checks what a purchase leaves in the records, on the money
// label and in the floor's reports. openUpgrades() pushes the window over the fixture's floor,
// tapRow() brings up the butler's question or his refusal, and the fixture's answer helpers close
// it. Money and shelf state have to be written before the window opens when a test looks at its
// first rows or label. Rows are counted from the bottom, so the highest index is the top row.
class UpgradeWindowTest : public ShopWindowsTest {
protected:
    CUpgradeWindow* openUpgrades() {
        CUpgradeWindow* window = CUpgradeWindow::pushOver(floor);
        // Half a second lets the window finish moving in before rows are read or tapped.
        game.run(0.5f);
        return window;
    }
    // The titles of the rows from the top down.
    std::vector<std::string> rowTitles(CUpgradeWindow* window) const {
        std::vector<std::string> titles;
        // The decrement sits in the test, so the body sees count - 1 down to 0, and an empty list
        // skips the loop without wrapping the unsigned index.
        for (unsigned row = window->unitCount(); row-- > 0;) {
            auto* cell = dynamic_cast<CUpgradeCell*>(window->getTable()->cellAtIndex(row));
            // dynamic_cast turns a null cell or one of another type into null, which shows up as
            // "?" in the compared list instead of crashing.
            titles.push_back(cell ? cell->getTitleLabel()->getString() + " " + cell->getPriceLabel()->getString() : "?");
        }
        return titles;
    }
    void tapRow(CUpgradeWindow* window, unsigned row) {
        engine::TableViewCell* cell = window->getTable()->cellAtIndex(row);
        // ASSERT_ returns from this helper only; the calling test carries on with its next line.
        ASSERT_NE(cell, nullptr);
        game.tapAt(scene_test::SceneHarness::centreOf(cell));
        game.run(0.3f);
    }
};

TEST_F(UpgradeWindowTest, ANewShopIsOfferedBothImprovementsShelvesOnTop) {
    WriteUser()->setMoney(1234);
    CUpgradeWindow* window = openUpgrades();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(rowTitles(window), (std::vector<std::string>{"商品棚拡大 500G", "商品棚改良 400G"}));
    EXPECT_EQ(window->getMoneyLabel()->getString(), "1234G");
}

TEST_F(UpgradeWindowTest, BothUpgradesClimbToTheirLastStepByTaps) {
    WriteUser()->setMoney(CSavedataUser::kMoneyLimit);
    CUpgradeWindow* window = openUpgrades();
    EXPECT_EQ(window->getMoneyLabel()->getString(), "99999999") << "too long for its G";

    // The limit of 40 ends the loop if purchases stop shortening the list; 25 are expected.
    unsigned bought = 0;
    // The top row, as long as there is one: the shelves until they are all there, then the stock.
    while (window->unitCount() > 0 && bought < 40) {
        // Read before the tap, because the purchase changes what the top row offers.
        const unsigned price = window->unitWithIndex(window->unitCount() - 1)->getPrice();
        tapRow(window, window->unitCount() - 1);
        ASSERT_EQ(talk(), "" + std::to_string(price) + "Gで改装いたしますか？");
        answerYes();
        ++bought;
    }
    // Five shelf steps from level 1 to 6, then twenty stock steps up to 30.
    EXPECT_EQ(bought, 25u);
    EXPECT_EQ(SaveShop()->getShelfLevel(), 6u);
    EXPECT_EQ(SaveShop()->getStockMax(), 30u);
    // The stock steps cost 400, 800, 1200 and so on up to 8000 G: 400 x (1 + ... + 20) = 84000.
    // The five shelf steps make up the 212500.
    EXPECT_EQ(SaveUser()->getMoney(), CSavedataUser::kMoneyLimit - 212500 - 84000);
    EXPECT_EQ(std::count(floor->reports.begin(), floor->reports.end(), "upgradeFinished"), 25);
    EXPECT_EQ(window->getTable()->getNumberOfCells(), 0u) << "nothing left to offer";

    tapAndSettle(std::to_string(CShopListWindow::kCancelButtonTag));
    EXPECT_EQ(game.runningScene(), floor);
}

TEST_F(UpgradeWindowTest, TheWholePriceIsNeeded) {
    // The last shelf level takes the expansion off the list, so the stock row is alone at index 0.
    WriteShop()->setShelfLevel(6);
    WriteShop()->setStockMax(12);  // 1200 G
    WriteUser()->setMoney(1199);
    CUpgradeWindow* window = openUpgrades();
    ASSERT_EQ(rowTitles(window), std::vector<std::string>{"商品棚改良 1200G"});
    tapRow(window, 0);
    EXPECT_EQ(talk(), shop_texts::kNotEnoughMoney);
    closeMessage();
    EXPECT_EQ(SaveShop()->getStockMax(), 12u);

    // Exactly the price is enough. The window stays open meanwhile, so the check has to use the
    // money held at the time of the tap.
    WriteUser()->setMoney(1200);
    tapRow(window, 0);
    answerYes();
    EXPECT_EQ(SaveShop()->getStockMax(), 13u);
    EXPECT_EQ(SaveUser()->getMoney(), 0u);
    EXPECT_EQ(window->getMoneyLabel()->getString(), "0G");
}

TEST_F(UpgradeWindowTest, CancellingTheConfirmationBuysNothing) {
    WriteUser()->setMoney(800);
    CUpgradeWindow* window = openUpgrades();
    // Index 1 is the top row, the shelf expansion at 500 G, which 800 G would cover: only the
    // answer stops it.
    tapRow(window, 1);
    answerNo();
    EXPECT_EQ(SaveShop()->getShelfLevel(), 1u);
    EXPECT_EQ(SaveUser()->getMoney(), 800u);
    EXPECT_TRUE(floor->reports.empty());
}

TEST_F(UpgradeWindowTest, TwoTapsOnCancelInOneFrameGoBackOnlyOnce) {
    // A floor over another scene, so that a second pop would show.
    WindowsHostScene* upper = WindowsHostScene::create();
    engine::Director* director = engine::Director::getInstance();
    // Floor, upper and the window make three scenes. One pop leaves two with upper running; a
    // second would leave the floor alone.
    director->pushScene(upper);
    game.step(2);
    CUpgradeWindow::pushOver(upper);
    game.run(0.5f);
    ASSERT_TRUE(game.doubleTap(std::to_string(CShopListWindow::kCancelButtonTag)));
    game.run(0.3f);
    EXPECT_EQ(game.runningScene(), upper);
    EXPECT_EQ(director->getSceneCount(), 2u);
}

TEST_F(UpgradeWindowTest, ADoubleTapOnARowBuysOnce) {
    WriteUser()->setMoney(5000);
    CUpgradeWindow* window = openUpgrades();
    engine::TableViewCell* row = window->getTable()->cellAtIndex(1);
    ASSERT_NE(row, nullptr);
    // doubleTap() finds its target by name, so the cell is given one.
    row->setName("expansionRow");
    ASSERT_TRUE(game.doubleTap("expansionRow"));
    game.run(0.3f);
    answerYes();
    EXPECT_EQ(talk(), "") << "no second question was queued";
    EXPECT_EQ(SaveShop()->getShelfLevel(), 2u);
    EXPECT_EQ(SaveUser()->getMoney(), 4500u);
}

TEST_F(UpgradeWindowTest, TheButlerExplainsTheUpgradesOnceTheWindowHasMovedIn) {
    // The fixture marks the tutorials as finished; this one is reopened before the window is
    // pushed, and is recorded as finished while the butler's talk is still open.
    WriteUser()->setTutorialFinished(CDatabaseGameParameter::kTutorialUpgrade, false);
    CUpgradeWindow::pushOver(floor);
    game.run(0.5f);
    EXPECT_NE(talk(), "");
    EXPECT_TRUE(SaveUser()->getTutorialFinished(CDatabaseGameParameter::kTutorialUpgrade));
}

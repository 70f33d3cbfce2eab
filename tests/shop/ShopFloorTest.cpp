// The shop floor played by frames and taps: sales and coins, the rush, the announcements, the
// talk window's freeze, and the shelf window's buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>

#include "ShopFixture.h"
#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/ui/Menu.h"
#include "flow/CTabBar.h"
#include "frame/CUtility.h"
#include "rules/CFloorRules.h"
#include "rules/CSalesRules.h"
#include "shop/CShelf.h"
#include "shop/CShelfInfoWindow.h"
#include "shop/CShopLayer.h"
#include "shop/CShopAdviser.h"
#include "shop/CShopMoney.h"
#include "shop/CShopMoneyManager.h"
#include "shop/CVisitorManager.h"
#include "shop/CVisitorSelector.h"
#include "shop/ShopScreens.h"
#include "shop/ShopTexts.h"
#include "sound/CShopSound.h"
#include "story/StoryScreens.h"
#include "support/FlowSteps.h"
#include "support/RecordWriter.h"
#include "widgets/CCharacter.h"
#include "widgets/CSpriteFont.h"
#include "widgets/CSpriteFontLabel.h"

namespace {

using shop_test::kHerb;
using shop_test::ShopFixture;

// Written out here rather than read from the item table, so a new price for the herb in the data
// shows up as failures here. At 30 G one sale makes three coins of 10 G.
constexpr unsigned kHerbPrice = 30;

// Adds the waits a sale needs. Visitors buy in their own time, so the tests run frames until a
// state is reached, with an upper limit, instead of counting on a fixed moment.
class ShopFloorTest : public ShopFixture {
protected:
    // Runs until the first shelf has sold a unit; the coins are then in the air.
    bool waitForSale(unsigned stockBefore) {
        // The caller passes the stock before the sale. The comparison is strict and unsigned, so 0
        // would never be met and the wait would run its full 90 s, 5400 frames.
        return runUntil(90, [&] { return SaveShop()->getStock(1) < stockBefore; });
    }

    // Must be called with the shop scene running, as shop() is looked up again in each frame. An
    // empty floor counts as not landed: all_of is true for an empty list, so without the first
    // condition the wait would end before a coin exists.
    bool waitUntilLanded() {
        return runUntil(2, [&] {
            const auto& moneys = shop()->getMoneyManager()->getMoneys();
            return !moneys.empty() && std::all_of(moneys.begin(), moneys.end(), [](const auto& m) {
                return m->getState() == CShopMoney::kStateLying;
            });
        });
    }

    // Adds up the coin objects, in the air or lying, whatever the pool in the record says.
    // Comparing the two shows whether the floor and the saved money agree.
    unsigned coinsOnFloor() const {
        unsigned sum = 0;
        for (const auto& money : shop()->getMoneyManager()->getMoneys()) sum += money->getValue();
        return sum;
    }
};

TEST_F(ShopFloorTest, AVisitorWhoBuysDropsCoinsWorthThePriceBelowTheShelf) {
    // A single unit, so that the first sale is also the one that empties the shelf and no second
    // sale can add coins while the test looks at the first three.
    stock({{kHerb, 1}});
    ASSERT_TRUE(openShop());
    ASSERT_TRUE(waitForSale(1));
    EXPECT_EQ(SaveShop()->getPoolMoney(), kHerbPrice) << "the sale waits on the floor, not in the purse";
    EXPECT_EQ(SaveUser()->getMoney(), 0u);
    EXPECT_EQ(SaveShop()->getItem(1), 0u) << "the last unit empties the shelf";
    EXPECT_EQ(played("se_register"), 1u);
    ASSERT_TRUE(waitUntilLanded());
    const auto& moneys = shop()->getMoneyManager()->getMoneys();
    ASSERT_EQ(moneys.size(), 3u) << "three 10 G coins";
    for (const auto& money : moneys) {
        EXPECT_EQ(money->getKind(), CShopMoney::kKindBronze);
        EXPECT_GE(money->getPosition().x, CShopMoney::kSideMargin);
        EXPECT_LE(money->getPosition().x, ScreenWidth() - CShopMoney::kSideMargin);
        // Coins may come to rest in a band 50 to 70 below the shelf's position. The sweeps in the
        // tests further down run at 60, through its middle.
        EXPECT_GE(money->getPosition().y, CShelf::kPosition.y - 70) << "on the floor below the shelf";
        EXPECT_LE(money->getPosition().y, CShelf::kPosition.y - 50);
    }
}

TEST_F(ShopFloorTest, ATapOnACoinMovesWhatItReachesIntoThePurseOnce) {
    stock({{kHerb, 1}});
    ASSERT_TRUE(openShop());
    ASSERT_TRUE(waitForSale(1));
    ASSERT_TRUE(waitUntilLanded());
    // A copy of the position, not a reference, because the coin it comes from is picked up by the
    // first tap and the same spot is tapped again later.
    const engine::Vec2 spot = shop()->getMoneyManager()->getMoneys().front()->getPosition();
    // Where the coins scatter differs, so the expected sum is worked out before the tap. The first
    // coin is at distance 0 and always counts; with one more inside the radius, reached is 20 and
    // 10 stays in the pool.
    unsigned reached = 0;
    for (const auto& money : shop()->getMoneyManager()->getMoneys()) {
        if (money->getPosition().distance(spot) <= CShopMoney::kTouchRadius) reached += money->getValue();
    }
    game.tapAt(spot);
    game.step(2);
    EXPECT_EQ(SaveUser()->getMoney(), reached);
    EXPECT_EQ(SaveShop()->getPoolMoney(), kHerbPrice - reached);
    EXPECT_EQ(coinsOnFloor(), kHerbPrice - reached);
    EXPECT_GE(played("se_coin"), 1u);
    // Whatever is still lying is farther away than the touch radius, so a second tap on the same
    // spot has nothing to take and the purse must keep its sum.
    game.tapAt(spot);
    game.step(2);
    EXPECT_EQ(SaveUser()->getMoney(), reached) << "a coin once picked up is worth nothing more";
    EXPECT_EQ(SaveUser()->getMoney() + SaveShop()->getPoolMoney(), kHerbPrice);
}

TEST_F(ShopFloorTest, AFingerSweptOverTheFloorCollectsEveryCoinOnce) {
    stock({{kHerb, 1}});
    ASSERT_TRUE(openShop());
    ASSERT_TRUE(waitForSale(1));
    ASSERT_TRUE(waitUntilLanded());
    game.drag({0, CShelf::kPosition.y - 60}, {ScreenWidth(), CShelf::kPosition.y - 60}, 64);
    game.step(2);
    EXPECT_EQ(SaveUser()->getMoney(), kHerbPrice);
    EXPECT_EQ(SaveShop()->getPoolMoney(), 0u);
    EXPECT_TRUE(shop()->getMoneyManager()->getMoneys().empty());
    // The same sweep over the emptied floor: a coin that had left the screen but could still be
    // touched would pay out a second time here.
    game.drag({0, CShelf::kPosition.y - 60}, {ScreenWidth(), CShelf::kPosition.y - 60}, 64);
    EXPECT_EQ(SaveUser()->getMoney(), kHerbPrice);
}

TEST_F(ShopFloorTest, ThePileOfValuesOfOneSweepStaysReadable) {
    // Set before the shop opens, since the scene lays out the pool it finds as coins on entry.
    // This gives many coins without waiting for sales.
    WriteShop()->setPoolMoney(1590);
    ASSERT_TRUE(openShop());
    ASSERT_TRUE(waitUntilLanded());
    game.drag({0, CShelf::kPosition.y - 60}, {ScreenWidth(), CShelf::kPosition.y - 60}, 16);
    game.run(0.2f);
    ASSERT_EQ(SaveUser()->getMoney(), 1590u);
    // Borrowed pointers: the scene's value labels own them. They may be used only up to the
    // two-second run at the end of the test, after which the labels are gone.
    std::vector<CSpriteFontLabel*> labels;
    for (const auto& value : shop()->getValueLabels()) labels.push_back(value.label.get());
    ASSERT_EQ(labels.size(), 11u) << "one value for each coin";
    // Every one has stopped rising by now.
    for (size_t i = 0; i < labels.size(); ++i) {
        // Starting at i + 1 compares each pair once and no label with itself: 11 labels make 55
        // pairs.
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const engine::Vec2 a = labels[i]->getPosition();
            const engine::Vec2 b = labels[j]->getPosition();
            const float height = labels[i]->getFont()->getCharacterHeight();
            // Positions are taken as the labels' centres. Two texts 30 and 50 wide are clear of
            // each other from 40 apart sideways; closer than that, they must differ by at least
            // one character height.
            const bool apart = std::abs(a.x - b.x) >= (labels[i]->getWidth() + labels[j]->getWidth()) / 2 ||
                               std::abs(a.y - b.y) >= height;
            EXPECT_TRUE(apart) << labels[i]->getString() << " over " << labels[j]->getString();
        }
    }
    game.run(2);
    EXPECT_TRUE(shop()->getValueLabels().empty()) << "they fade after a moment";
}

TEST_F(ShopFloorTest, AHeapOfCoinsCaughtByOneTouchKeepsItsValuesOnTheScreen) {
    ASSERT_TRUE(openShop());
    CShopScene* floor = shop();
    const engine::Vec2 spot(160, CShelf::kPosition.y);
    // The coins are built by hand, all on one spot, because coins from sales scatter. The delegate
    // is the scene, which has to hear of the pick-up to move the money and show the value.
    for (int i = 0; i < 40; ++i) {
        CShopMoney* coin = CShopMoney::createWithKind(CShopMoney::kKindBronze);
        floor->getLayer()->getCharacterBatch()->addChild(coin);
        coin->pop(spot);
        coin->setDelegate(floor);
        floor->getMoneyManager()->add(coin);
    }
    // Matches the 40 coins of 10 G. It is set after the shop has opened; set earlier, the scene
    // would have laid out coins of its own for it, and the count of 40 values would not hold.
    WriteShop()->setPoolMoney(400);
    game.tapAt(spot);
    game.run(0.2f);
    EXPECT_EQ(SaveUser()->getMoney(), 400u) << "every coin in reach, in one touch";
    ASSERT_EQ(floor->getValueLabels().size(), 40u);
    for (const auto& value : floor->getValueLabels()) {
        EXPECT_LT(value.label->getPosition().y, ScreenHeight() - 54) << "below the status bar";
    }
}

TEST_F(ShopFloorTest, ACoinLeftAloneCollectsItselfTenSecondsAfterLanding) {
    stock({{kHerb, 1}});
    ASSERT_TRUE(openShop());
    ASSERT_TRUE(waitForSale(1));
    ASSERT_TRUE(waitUntilLanded());
    // The two runs close in on the ten seconds from both sides: nothing is collected at 9.8 s,
    // everything by 10.2 s. The wait above ends with the last coin to land, so the others may have
    // landed no more than about 0.2 s before it.
    game.run(9.8f);
    EXPECT_EQ(coinsOnFloor(), kHerbPrice);
    EXPECT_EQ(SaveUser()->getMoney(), 0u);
    game.run(0.4f);
    EXPECT_EQ(coinsOnFloor(), 0u);
    EXPECT_EQ(SaveUser()->getMoney(), kHerbPrice);
    EXPECT_GE(played("se_coin"), 1u) << "picked up with its sound";
}

TEST_F(ShopFloorTest, TheRushStartsAtFullPointsBringsFastBuyersEverySecondAndEnds) {
    stock({{kHerb, 10}});
    Savedata()->sales().onGetItem(kHerb, 90);
    WriteUser()->setName("テスト商店");
    // With the points already at the threshold, the rush begins on entering the shop and no sale
    // has to happen first.
    WriteShop()->setFeverPoint(CFloorRules::kFeverPointsToStart);
    ASSERT_TRUE(openShop());
    ASSERT_TRUE(waitForTalk());
    EXPECT_EQ(talkText(), engine::format(shop_texts::kFeverStarted, "テスト商店"));
    EXPECT_EQ(SaveLog()->getFeverCount(), 1u);
    // Exactly the full time, though frames have passed since the start: the open talk window holds
    // the clock, so the rush has not used any of it yet.
    EXPECT_FLOAT_EQ(SaveShop()->getFeverTime(), Savedata()->floor().getFeverTimeMax());
    EXPECT_TRUE(shop()->getAdviser()->isDancing());
    EXPECT_EQ(played("bgm_fever"), 1u);
    ASSERT_TRUE(closeTalk());

    // Counted while the rush is on, so that the return to the ordinary tune can be checked as
    // exactly one more start.
    const size_t shopTunes = played("bgm_shop");
    // Arrivals at about 0.5, 1.5, 2.5 and 3.5 s fit into this run. The check asks for three, which
    // leaves one to spare.
    game.run(3.6f);
    const auto& visitors = shop()->getVisitorManager()->getVisitors();
    EXPECT_GE(visitors.size(), 3u) << "the first after half a second, then one a second";
    for (const auto& visitor : visitors) {
        EXPECT_TRUE(visitor->isFever());
        EXPECT_FLOAT_EQ(visitor->getCharacter()->getSpeedFactor(), 2.0f);
    }
    // Selling ten herbs earns their bonus on the way; its messages stop the clock until closed.
    EXPECT_TRUE(runUntil(40, [&] {
        // Closing a window runs frames of its own inside the condition, and these do not count
        // towards the 40 s. An unclosed message would hold the clock and the rush would never end.
        if (talkWindow()) closeTalk();
        return SaveShop()->getFeverTime() <= 0;
    }));
    // The wait returns as soon as the time reads 0. One more frame gives the floor its turn to act
    // on that before the points, the pace and the tune are checked.
    game.step();
    EXPECT_EQ(SaveShop()->getFeverPoint(), 0u);
    EXPECT_FLOAT_EQ(shop()->getVisitorSelector()->getTimer().duration,
                    CVisitorSelector::kBaseInterval - CVisitorSelector::kIntervalPerGrowLevel * SaveShop()->getGrowLevel())
        << "visitors at the ordinary pace again";
    EXPECT_EQ(played("bgm_shop"), shopTunes + 1);
    // The dance may outlast the rush by a moment, because the butler first finishes it at his own
    // place; hence a wait here and not a plain check.
    EXPECT_TRUE(runUntil(2, [&] { return !shop()->getAdviser()->isDancing(); })) << "he ends the dance at his place";
    EXPECT_FLOAT_EQ(shop()->getAdviser()->getFigure()->getPosition().x, 0.0f);
    // A sold-out shelf has item 0 and is counted as no stock, so the check holds both for a shelf
    // partly sold and for an emptied one.
    EXPECT_LT(SaveShop()->getItem(1) ? SaveShop()->getStock(1) : 0u, 10u) << "the rush sold";
}

// A rush outlives the shop scene it began in: whichever way the floor is entered again while it
// runs (another tab and back, the game sent away and started again), its music plays and the
// butler dances.
TEST_F(ShopFloorTest, ARushCarriedIntoANewShopSceneKeepsTheButlerDancing) {
    stock({{kHerb, 10}});
    WriteShop()->setFeverPoint(CFloorRules::kFeverPointsToStart);
    ASSERT_TRUE(openShop());
    ASSERT_TRUE(waitForTalk());
    ASSERT_TRUE(closeTalk());
    ASSERT_TRUE(shop()->getAdviser()->isDancing());

    // Taps the real button in the tab bar, where openShop() calls the flow directly. The second of
    // frames lets the scene change finish. A failed assertion leaves only the lambda, not the
    // test.
    const auto tapTab = [&](CTabBar::nTabKind tab) {
        auto* menu = dynamic_cast<engine::Menu*>(
            dynamic_cast<CBaseScene*>(game.runningScene())->getTabBar()->getLayer()->getChildByTag(CTabBar::kMenuTag));
        ASSERT_NE(menu, nullptr);
        game.tapAt(scene_test::SceneHarness::centreOf(menu->getChildByTag(CTabBar::kButtonTagBase + tab)));
        game.run(1.0f);
    };
    const auto expectDancingFloor = [&](const char* how) {
        // The same checks run after both ways back, so the trace names the one that failed.
        SCOPED_TRACE(how);
        ASSERT_NE(shop(), nullptr);
        // Checked first, because music and dance say nothing about a carried rush once its time
        // has run out.
        EXPECT_GT(SaveShop()->getFeverTime(), 0.0f) << "the rush still runs";
        EXPECT_TRUE(shop()->getAdviser()->isDancing());
        EXPECT_EQ(CShopSound::sharedInstance()->getCurrentBgm(), CShopSound::kBgmFever);
    };
    tapTab(CTabBar::kTabQuest);
    // Proves that the shop scene was really left, so that the floor seen next is a new scene and
    // not the old one still running.
    ASSERT_EQ(shop(), nullptr) << "on the quest tab";
    tapTab(CTabBar::kTabShop);
    expectDancingFloor("another tab and back");

    game.toBackground();
    ASSERT_TRUE(game.restart());
    // The new start goes through the splash again, which the fixture gives 2.6 s; the rest lets
    // the floor settle.
    game.run(3.0f);
    expectDancingFloor("the game started again");
}

TEST_F(ShopFloorTest, TheAnnouncementsComeOneAtATimeInTheirOrder) {
    // SetUp marks all the tutorial pages as read. Taking back this one makes the welcome the
    // single page that comes up.
    WriteUser()->setTutorialFinished(CDatabaseGameParameter::kTutorialShopWelcome, false);
    stock({{kHerb, 10}});
    // The shop was left with ten herbs on the shelf an hour ago; the butler sold them all, which
    // earns the herbs' sales bonus, which raises the kingdom enough for a new mercenary.
    Savedata()->sales().onStartAutoSells();
    // An hour is ample: at 4 picks a herb and 24 s a pick, one herb takes 96 s and all ten take
    // 960 s.
    scene_test::SceneHarness::advanceClock(3600);
    const CItemData* herb = DatabaseItem()->rowWithID(kHerb);
    // The order of this list is what is tested. The loop below reads the open window, compares and
    // closes it, so a message that comes too early fails against the one expected in its place.
    const std::vector<std::string> expected{
        DatabaseGameParameter()->getTutorial(CDatabaseGameParameter::kTutorialShopWelcome).front(),
        engine::format(shop_texts::kAwaySales, 10 * kHerbPrice),
        engine::format(shop_texts::kBonusEarned, herb->name.c_str(), herb->bonusText().c_str()),
        shop_texts::kNewSoldier,
    };
    ASSERT_TRUE(openShop());
    for (const std::string& text : expected) {
        ASSERT_TRUE(waitForTalk()) << "waiting for: " << text;
        EXPECT_EQ(talkText(), text);
        ASSERT_TRUE(closeTalk());
    }
    game.run(2);
    EXPECT_EQ(talkWindow(), nullptr) << "nothing more to say";
    EXPECT_EQ(coinsOnFloor(), 10 * kHerbPrice) << "the away sales lie on the floor";
}

// A new game's first entry leaves for story 0 at once; the shop's welcome waits for the floor
// instead of opening over the story on its way in.
TEST_F(ShopFloorTest, TheWelcomeWaitsForTheFloorWhileTheFirstStoryPlays) {
    // SetUp leaves the progress at 1, a game past its first story. Putting it back to 0 is what
    // sends the first entry to the story.
    WriteUser()->setStoryProgress(0);
    WriteUser()->setTutorialFinished(CDatabaseGameParameter::kTutorialShopWelcome, false);
    ASSERT_TRUE(CSceneFlow::go(shop_steps::kAfterNaming));
    game.run(1.0f);
    // Steps are compared by address: the flow hands back a pointer to the step object it took
    // last.
    EXPECT_EQ(CSceneFlow::lastStep(), &story_steps::kStory);
    EXPECT_EQ(shop(), nullptr) << "the story is on";
    EXPECT_EQ(talkWindow(), nullptr) << "no shop page over the story";
    // The page must still count as unread, or it would be lost when the floor finally opens.
    EXPECT_FALSE(SaveUser()->getTutorialFinished(CDatabaseGameParameter::kTutorialShopWelcome));

    // Takes the step that follows the story directly, without playing the story through.
    ASSERT_TRUE(CSceneFlow::go(shop_steps::kAfterStory));
    ASSERT_TRUE(waitForTalk());
    EXPECT_NE(shop(), nullptr);
    EXPECT_EQ(talkText(), DatabaseGameParameter()->getTutorial(CDatabaseGameParameter::kTutorialShopWelcome).front());
}

TEST_F(ShopFloorTest, TheButlerSellsWhileTheGameIsAwayAndTheFloorReportsItOnReturn) {
    stock({{kHerb, 4}});
    // The two frames this runs are too few for a visitor to buy, so all four herbs are left for
    // the butler and the report must name 4 * 30 = 120 G.
    ASSERT_TRUE(openShop());
    game.toBackground();
    scene_test::SceneHarness::advanceClock(600);
    game.toForeground();
    ASSERT_TRUE(waitForTalk());
    EXPECT_EQ(talkText(), engine::format(shop_texts::kAwaySales, 4 * kHerbPrice));
    EXPECT_EQ(SaveShop()->getStock(1), 0u);
    // The log keeps the butler's sales as money, not as units.
    EXPECT_EQ(SaveLog()->getAdviserSells(), 4 * kHerbPrice);
    EXPECT_EQ(coinsOnFloor(), 4 * kHerbPrice) << "what he sold lies on the floor to be picked up";
    EXPECT_NE(talkText().find("床のコイン"), std::string::npos) << "and he says so, as the purse has not grown";
    ASSERT_TRUE(closeTalk());
    game.toBackground();
    scene_test::SceneHarness::advanceClock(600);
    game.toForeground();
    game.run(1);
    EXPECT_EQ(talkWindow(), nullptr) << "an empty shop sells nothing while away";
}

// Back from the background and away again before the floor has drawn a frame: the first trip's
// sales, not reported yet, go on rather than start again. One orb takes 32 picks of 24 s: the two
// hours sell nine, the second hour alone four.
TEST_F(ShopFloorTest, TwoTripsAwayWithoutAFrameBetweenAreBothSold) {
    constexpr unsigned kOrb = 48;
    // Ten orbs are one more than the two hours can sell, so the shelf does not run out and the
    // unit left over confirms the count.
    stock({{kOrb, 10}});
    ASSERT_TRUE(openShop());
    game.toBackground();
    scene_test::SceneHarness::advanceClock(3600);
    game.toForeground();
    // No frame may be run between the return and this call, as the floor would then report the
    // first trip. One orb takes 32 * 24 = 768 s, so 7200 s sell 9; two hours counted apart would
    // sell 4 and 4, losing the time left over from the first.
    game.toBackground();
    scene_test::SceneHarness::advanceClock(3600);
    game.toForeground();
    ASSERT_TRUE(waitForTalk());
    EXPECT_EQ(talkText(), engine::format(shop_texts::kAwaySales, 9 * DatabaseItem()->rowWithID(kOrb)->price));
    EXPECT_EQ(SaveShop()->getStock(1), 1u);
}

TEST_F(ShopFloorTest, AwaySalesAboveTheFloorLimitGoStraightToThePurse) {
    // What exceeds the floor's limit is paid into the purse on entry: with 1230 G too much, the
    // purse gets 1230 and the pool is cut to the limit, so pool and coins still match.
    WriteShop()->setPoolMoney(CFloorRules::kFloorPoolShown + 1230);
    ASSERT_TRUE(openShop());
    game.step(2);
    EXPECT_EQ(SaveUser()->getMoney(), 1230u);
    EXPECT_EQ(SaveShop()->getPoolMoney(), CFloorRules::kFloorPoolShown);
    EXPECT_EQ(coinsOnFloor(), CFloorRules::kFloorPoolShown);
    EXPECT_EQ(talkWindow(), nullptr) << "coins from an earlier visit are no news";
}

TEST_F(ShopFloorTest, ATalkWindowFreezesTheFloorUntilTheLastOneCloses) {
    stock({{kHerb, 10}});
    ASSERT_TRUE(openShop());
    // Somebody has to be on the floor, or the comparisons below would set one empty list against
    // another and prove nothing.
    ASSERT_TRUE(runUntil(10, [&] { return !shop()->getVisitorManager()->getVisitors().empty(); }));
    game.run(0.5f);
    // Returns copies, so the snapshot stays put while the figures move. Comparing two lists also
    // notices a visitor who came or left, as their lengths then differ.
    const auto positions = [&] {
        std::vector<engine::Vec2> where;
        for (const auto& visitor : shop()->getVisitorManager()->getVisitors()) {
            where.push_back(visitor->getCharacter()->getPosition());
        }
        return where;
    };
    ShowMessage("一つめ");
    ShowMessage("二つめ");
    // One frame with the windows open before the snapshot, so that it shows the floor already
    // frozen.
    game.step();
    const auto frozen = positions();
    game.run(3);
    EXPECT_EQ(positions(), frozen) << "nobody walks and nobody new comes";
    ASSERT_TRUE(closeTalk());
    game.run(1);
    EXPECT_EQ(positions(), frozen) << "one window is still open";
    ASSERT_TRUE(closeTalk());
    game.run(1);
    EXPECT_NE(positions(), frozen);
}

// One row of the table below: the units owned, the units placed and the shelf's size to start
// from, the button pressed and how often, and the stock that must result. The text names the row
// in a failure.
struct ShelfButtonCase {
    const char* what;
    unsigned owned;
    unsigned onShelf;
    unsigned stockMax;
    int buttonTag;
    int presses;
    unsigned expected;
};

// Builds on ShopFixture directly, as no sale is waited for here. SetUp runs for each row, so every
// case starts from a new game.
class ShelfButtonTest : public ShopFixture, public ::testing::WithParamInterface<ShelfButtonCase> {};

TEST_P(ShelfButtonTest, TheShelfWindowsButtonsChangeTheStockWithinItsLimits) {
    const ShelfButtonCase& c = GetParam();
    WriteShop()->setStockMax(c.stockMax);
    Savedata()->sales().onGetItem(kHerb, c.owned);
    Savedata()->sales().setItemToShelf(1, kHerb, c.onShelf);
    ASSERT_TRUE(openShop());
    game.tapAt({shop()->getShelf()->getShelfCenterX(1), CShelf::kPosition.y});
    game.run(0.2f);
    ASSERT_TRUE(shop()->getShelfWindow()->isShowing());
    EXPECT_EQ(shop()->getShelf()->getSelectedShelf(), 1u);
    const std::string button = std::string(CShelfInfoWindow::kNodeName) + "/" + std::to_string(c.buttonTag);
    // The result of the tap is left unchecked on purpose of the table: in the row that takes off
    // the last unit, the button is hidden after two of four presses and the rest find nothing to
    // press.
    for (int press = 0; press < c.presses; ++press) {
        game.tap(button);
        game.step(2);
    }
    EXPECT_EQ(SaveShop()->getStock(1), c.expected) << c.what;
    // A shelf without units must also forget its item, so an expected stock of 0 goes with item 0
    // and the text for an empty shelf.
    EXPECT_EQ(SaveShop()->getItem(1), c.expected ? kHerb : 0u) << c.what;
    EXPECT_EQ(SaveItem()->getStock(kHerb), c.owned) << "only placed, never used up";
    const std::string label = shop()->getShelfWindow()->getStockLabel()->getString();
    EXPECT_EQ(label, engine::format("%u/%u", c.expected, c.stockMax)) << c.what;
    EXPECT_EQ(shop()->getShelfWindow()->getItemName()->getString(),
              c.expected ? DatabaseItem()->rowWithID(kHerb)->name : std::string(shop_texts::kEmptyShelf));
}

// More presses than needed test the limits: from 8, plus reaches 10 on the second press and stays
// there for the other two. Reload goes to the smaller of units owned and shelf size: 7 of 7 and
// 10, 12 of 25 and 12.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ShelfButtonTest,
    ::testing::Values(ShelfButtonCase{"plus stops at the shelf's size", 20, 8, 10, CShelfInfoWindow::kTagPlusButton, 4, 10},
                      ShelfButtonCase{"plus stops at the units owned", 9, 8, 10, CShelfInfoWindow::kTagPlusButton, 4, 9},
                      ShelfButtonCase{"minus takes one off", 5, 3, 10, CShelfInfoWindow::kTagMinusButton, 1, 2},
                      ShelfButtonCase{"minus to none empties the shelf and hides the buttons", 5, 2, 10,
                                      CShelfInfoWindow::kTagMinusButton, 4, 0},
                      ShelfButtonCase{"reload fills as far as owned", 7, 1, 10, CShelfInfoWindow::kTagReloadButton, 1, 7},
                      ShelfButtonCase{"reload fills as far as the shelf's size", 25, 1, 12,
                                      CShelfInfoWindow::kTagReloadButton, 1, 12}));

TEST_F(ShopFloorTest, TheCloseButtonAndASecondTapOnTheShelfCloseTheWindowAndClearTheSelection) {
    stock({{kHerb, 3}});
    ASSERT_TRUE(openShop());
    CShopScene* floor = shop();
    const engine::Vec2 shelf(floor->getShelf()->getShelfCenterX(1), CShelf::kPosition.y);
    // Both ways run in the same scene, so the second pass also shows that the first left no
    // selection behind: otherwise its opening tap would count as a second tap. The shelf tap comes
    // last because the check after the loop looks at what it asked for.
    for (bool byCloseButton : {true, false}) {
        game.tapAt(shelf);
        game.run(0.2f);
        ASSERT_TRUE(floor->getShelfWindow()->isShowing());
        if (byCloseButton) {
            ASSERT_TRUE(game.tap(std::string(CShelfInfoWindow::kNodeName) + "/205"));
        } else {
            game.tapAt(shelf);
        }
        game.run(0.2f);
        EXPECT_FALSE(floor->getShelfWindow()->isShowing());
        EXPECT_EQ(floor->getShelf()->getSelectedShelf(), 0u);
        EXPECT_FALSE(floor->getShelf()->getCursor()->isVisible());
    }
    EXPECT_EQ(floor->getItemTargetShelf(), 1u) << "the second tap asked for another item";
}

TEST_F(ShopFloorTest, WhatThePlayerCollectedIsStillThereAfterQuittingFromTheBackground) {
    stock({{kHerb, 2}, {3, 4}});
    ASSERT_TRUE(openShop());
    ASSERT_TRUE(waitForSale(2));
    ASSERT_TRUE(waitUntilLanded());
    game.drag({0, CShelf::kPosition.y - 60}, {ScreenWidth(), CShelf::kPosition.y - 60}, 64);
    game.step(2);
    // Read from the record instead of written out, since how much was sold and collected by now is
    // up to the visitors.
    const unsigned money = SaveUser()->getMoney();
    const unsigned pool = SaveShop()->getPoolMoney();
    const unsigned herbs = SaveShop()->getStock(1);
    // Without money in the purse, the comparison after the restart could pass with nothing saved
    // at all.
    ASSERT_GT(money, 0u);
    game.toBackground();
    ASSERT_TRUE(game.restart());
    // As long as the fixture gives the splash. The clock is not advanced in this test, so the
    // butler has no time away to sell in and the stock must come back unchanged.
    game.run(2.6f);
    ASSERT_NE(shop(), nullptr) << "a game under way opens on the shop";
    EXPECT_EQ(SaveUser()->getMoney(), money);
    EXPECT_EQ(SaveShop()->getPoolMoney(), pool);
    EXPECT_EQ(SaveShop()->getStock(1), herbs);
    EXPECT_EQ(SaveShop()->getItem(2), 3u);
    EXPECT_EQ(SaveShop()->getStock(2), 4u);
}

} // namespace

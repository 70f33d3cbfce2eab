// The pieces of the floor on their own terms: the coins an amount makes and where they land, the
// row of shelves, the visitors' pace, the royal visitors, calling visitors in, the butler's reach
// and his dance.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ShopFixture.h"
#include "frame/CUtility.h"
#include "rules/CFloorRules.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "shop/CShelf.h"
#include "shop/CShopAdviser.h"
#include "shop/CShopLayer.h"
#include "shop/CShopMoney.h"
#include "shop/CVisitorManager.h"
#include "shop/CVisitorSelector.h"
#include "support/RecordWriter.h"
#include "widgets/CCharacter.h"
#include "widgets/CSpriteFontLabel.h"

namespace {

using shop_test::kHerb;
using shop_test::ShopFixture;

// マンドラゴラ: four picks sell one unit, so ordinary visitors hardly ever sell it in a test.
constexpr unsigned kSlowItem = 5;

using Kinds = std::vector<CShopMoney::nKind>;

// Flattens the coins made for an amount into their kinds, in the order they were created, so that
// comparing two lists checks the order as well as the numbers. An amount too small for a coin
// gives an empty list.
Kinds kindsOf(unsigned value) {
    Kinds kinds;
    for (const auto& money : CShopMoney::createMoneysWithValue(value)) kinds.push_back(money->getKind());
    return kinds;
}

// Read together, the cases give the worth of each kind: 1000 for a bill, 500 for gold, 100 for
// silver, 10 for bronze. 2609 takes two bills, one gold and one silver and leaves 9, which makes
// no coin. 999 shows the largest remainder at each step: 500, four times 100, nine times 10, and 9
// left over. The larger kinds must come first in the list.
TEST_F(ShopFixture, AnAmountBecomesTheFewestCoinsAndItsSmallChangeStaysInThePool) {
    using K = CShopMoney::nKind;
    struct Case {
        unsigned value;
        Kinds kinds;
    };
    const Kinds ninetyG(9, K::kKindBronze);
    // 1590 is 1000 + 500 + 9 x 10, so the nine bronze coins follow the bill and the gold coin.
    Kinds fifteenNinety{K::kKindBill, K::kKindGold};
    fifteenNinety.insert(fifteenNinety.end(), ninetyG.begin(), ninetyG.end());
    for (const Case& c : {Case{9, {}}, Case{10, {K::kKindBronze}}, Case{1590, fifteenNinety},
                          Case{2609, {K::kKindBill, K::kKindBill, K::kKindGold, K::kKindSilver}},
                          Case{999, {K::kKindGold, K::kKindSilver, K::kKindSilver, K::kKindSilver, K::kKindSilver,
                                     K::kKindBronze, K::kKindBronze, K::kKindBronze, K::kKindBronze,
                                     K::kKindBronze, K::kKindBronze, K::kKindBronze, K::kKindBronze,
                                     K::kKindBronze}}}) {
        EXPECT_EQ(kindsOf(c.value), c.kinds) << c.value;
    }
}

// Where a coin lands is drawn at random, so a hundred are popped from one point close to the left
// side and judged together. The bounds must hold for each coin, the share of kept ones only for
// the whole lot.
TEST_F(ShopFixture, ACoinThatWouldLandOffTheSideStaysAboveWhereItPopped) {
    ASSERT_TRUE(openShop());
    std::vector<CShopMoney*> coins;
    for (int i = 0; i < 100; ++i) {
        CShopMoney* coin = CShopMoney::createWithKind(CShopMoney::kKindBronze);
        shop()->getLayer()->getCharacterBatch()->addChild(coin);
        coin->pop({20, 190});
        coins.push_back(coin);
    }
    // Long enough for the coins to come to rest; the check of the lying state below depends on it.
    game.run(1.1f);
    int keptAbove = 0;
    for (CShopMoney* coin : coins) {
        const float x = coin->getPosition().x;
        EXPECT_GE(x, CShopMoney::kSideMargin);
        // Popped at x = 20, a coin may land at most 100 points to the right.
        EXPECT_LE(x, 120.0f);
        EXPECT_FALSE(x < CShopMoney::kSideMargin + 0.01f) << "never pushed to the margin itself";
        // The exact comparison of floats is meant: a coin kept above its popping point has its x
        // left at 20, not worked out anew.
        keptAbove += x == 20.0f ? 1 : 0;
        EXPECT_EQ(coin->getState(), CShopMoney::kStateLying);
    }
    // Just under half of 100 draws would be expected here, so a threshold of 20 leaves wide room
    // for chance.
    EXPECT_GT(keptAbove, 20) << "nearly half the draws would land left of the margin";
}

// A shelf is 48 points wide, so a row of n shelves reaches 24n to either side of x = 160. With
// four shelves it runs from 64 to 256, and the shelf centres lie at 88, 136, 184 and 232.
TEST_F(ShopFixture, TheRowIsCentredOnTheScreenWithOneTableOfThreeTilesPerShelf) {
    ASSERT_TRUE(openShop());
    CShelf* row = shop()->getShelf();
    for (unsigned count : {1u, 4u, 6u}) {
        WriteShop()->setShelfLevel(count);
        // The level is only a record; the row lays its tiles anew from it when updated, both when
        // it grows and when the count jumps by more than one.
        row->update();
        const auto& tiles = row->getTableBatch()->getChildren();
        ASSERT_EQ(tiles.size(), 3 * count);
        // Tile positions are relative to the row and mark a tile's left edge, hence the row's own
        // x is added here and the last tile's width below. This relies on the tiles being added
        // from left to right.
        const float left = row->getPosition().x + tiles.front()->getPosition().x;
        const float right = row->getPosition().x + tiles.back()->getPosition().x + tiles.back()->getContentSize().width;
        EXPECT_FLOAT_EQ(left, 160 - 24.0f * count);
        EXPECT_FLOAT_EQ(right, 160 + 24.0f * count);
        for (unsigned shelf = 1; shelf <= count; ++shelf) {
            EXPECT_FLOAT_EQ(row->getShelfCenterX(shelf), 160 + 48.0f * shelf - 24 - 24.0f * count);
        }
        // Shelves are numbered from 1. A number outside the row, 0 or one past the last, gives the
        // middle of the screen instead of a place beside the tables.
        EXPECT_FLOAT_EQ(row->getShelfCenterX(0), ScreenWidthHalf());
        EXPECT_FLOAT_EQ(row->getShelfCenterX(count + 1), ScreenWidthHalf());
    }
}

// The second of three shelves is left empty, so two icons and two numbers are expected for three
// tables. A gap in the middle also shows that the pieces are placed by shelf and not by how many
// came before.
TEST_F(ShopFixture, OnlyStockedShelvesShowTheirItemAndOnlyUnitsShowANumber) {
    WriteShop()->setShelfLevel(3);
    stock({{kHerb, 4}, {0, 0}, {3, 7}});
    ASSERT_TRUE(openShop());
    CShelf* row = shop()->getShelf();
    EXPECT_EQ(row->getIconBatch()->getChildrenCount(), 2u);
    ASSERT_EQ(row->getNumberContainer()->getChildrenCount(), 2u);
    const auto* first = dynamic_cast<CSpriteFontLabel*>(row->getNumberContainer()->getChildren().front().get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getString(), "4");
    // The label's position is relative to the row, which is centred at 160, while the shelf centre
    // is a screen position. For the first of three shelves that is 112 - 160 = -48, plus the
    // offset.
    EXPECT_FLOAT_EQ(first->getPosition().x, row->getShelfCenterX(1) - 160 + CShelf::kNumberOffsetX);
}

// At grow level 0 the wait is 4 s, at 20 it is 3 s and at 40 it is 2 s, where it stays at 70.
// During a fever it is 1 s whatever the level, as the last two cases show at both ends.
TEST(VisitorSelectorTest, TheKingdomsGrowthShortensTheWaitBetweenVisitorsDownToTwoSeconds) {
    scene_test::SceneHarness game;
    struct Case {
        unsigned growLevel;
        float fever;
        float interval;
    };
    for (const Case& c : {Case{0, 0, 4.0f}, Case{20, 0, 3.0f}, Case{40, 0, 2.0f}, Case{70, 0, 2.0f}, Case{0, 12, 1.0f},
                          Case{70, 12, 1.0f}}) {
        WriteShop()->setGrowLevel(c.growLevel);
        // Both records are written before the setup, and the timer is read straight after it with
        // no frame run.
        WriteShop()->setFeverTime(c.fever);
        CVisitorSelector* selector = CVisitorSelector::create();
        selector->setup();
        EXPECT_FLOAT_EQ(selector->getTimer().duration, c.interval) << c.growLevel << " " << c.fever;
        EXPECT_FLOAT_EQ(selector->getTimer().elapsed, c.interval / 2) << "the first comes after half the wait";
    }
}

// Each visitor for a stocked shelf counts one towards the next royal one, which counts the visitors
// sent. However long the frames, the pace holds: the first after half an interval, then one each.
TEST(VisitorSelectorTest, VisitorsComeAtTheIntervalsPaceWhateverTheFrames) {
    scene_test::SceneHarness game;
    // Without a stocked shelf no visitor would add to the count that this test reads.
    Savedata()->sales().onGetItem(kHerb, 5);
    Savedata()->sales().setItemToShelf(1, kHerb);
    struct Case {
        float fever;
        float dt;
        int frames;
        unsigned visitors;
    };
    // A rush: one a second, 60 in a minute at 60 frames a second (at 0.5 s, 1.5 s ... 59.5 s), 30 in
    // 30 s of frames of 0.75 s. Outside one: one each 4 s, 15 in a minute.
    for (const Case& c : {Case{30, 1.0f / 60, 3600, 60}, Case{30, 0.75f, 40, 30}, Case{0, 1.0f / 60, 3600, 15}}) {
        WriteShop()->setFeverTime(c.fever);
        // The count is kept in the record and not in the selector, so it must go back to 0 or the
        // second case would start from the first one's 60.
        WriteShop()->setBonusCharacterPoint(0);
        CVisitorSelector* selector = CVisitorSelector::create();
        selector->setup();
        // Time beyond an interval must carry over to the next. With frames of 0.75 s and a wait of
        // 1 s, a timer set back to zero at each visitor would send one only every second frame, 20
        // in 40 frames instead of 30.
        for (int frame = 0; frame < c.frames; ++frame) selector->update(c.dt);
        EXPECT_EQ(SaveShop()->getBonusCharacterPoint(), c.visitors) << c.fever << " " << c.dt;
    }
}

TEST_F(ShopFixture, TheEightiethBuyerIsRoyalAndACallMakesHimBuyAtEveryShelf) {
    WriteShop()->setShelfLevel(3);
    // One point short of the threshold, so the very next visitor for a stocked shelf is the royal
    // one.
    WriteShop()->setBonusCharacterPoint(CFloorRules::kRoyalVisitorPoints - 1);
    // The slow item keeps other visitors, who go on arriving during the long wait below, from
    // taking units off the first two shelves and spoiling the stock counts at the end.
    stock({{kSlowItem, 5}, {kSlowItem, 5}, {2, 5}});
    ASSERT_TRUE(openShop());
    CVisitorManager* visitors = shop()->getVisitorManager();
    ASSERT_TRUE(runUntil(3, [&] { return !visitors->getVisitors().empty(); }));
    // The test's own reference keeps the visitor alive once the manager drops him. A reference
    // count of 1 then means that nobody else holds him.
    engine::RefPtr<CVisitor> royal = visitors->getVisitors().front();
    ASSERT_TRUE(royal->isRoyal());
    EXPECT_EQ(royal->getTargetShelf(), 1u) << "whatever shelf was drawn";
    game.step(10);
    game.tapAt(royal->getCharacter()->getPosition());
    game.step(2);
    EXPECT_EQ(SaveLog()->getCallCount(), 1u);
    EXPECT_FALSE(royal->isCallable());
    game.tapAt(royal->getCharacter()->getPosition());
    game.step(2);
    EXPECT_EQ(SaveLog()->getCallCount(), 1u) << "a second tap does nothing";
    // He may already be gone when the condition is looked at, so having left counts as well as
    // being on his way home.
    ASSERT_TRUE(runUntil(40, [&] { return royal->getState() == CVisitor::kStateGoHome || royal->getReferenceCount() == 1; }));
    EXPECT_EQ(royal->getTargetShelf(), 3u) << "on to the last shelf";
    // One unit sold at each shelf, 5 down to 4: he neither skips a shelf nor buys twice at one.
    for (unsigned shelf = 1; shelf <= 3; ++shelf) EXPECT_EQ(SaveShop()->getStock(shelf), 4u) << shelf;
}

// Nothing is stocked, so the visitor gets target shelf 0, which stands for no shelf.
TEST_F(ShopFixture, AVisitorForAnEmptyShelfOnlyPassesByAndIsNotCalledIn) {
    ASSERT_TRUE(openShop());
    CVisitorManager* visitors = shop()->getVisitorManager();
    ASSERT_TRUE(runUntil(3, [&] { return !visitors->getVisitors().empty(); }));
    engine::RefPtr<CVisitor> passerBy = visitors->getVisitors().front();
    EXPECT_EQ(passerBy->getTargetShelf(), 0u);
    EXPECT_FALSE(passerBy->isRoyal());
    game.step(10);
    game.tapAt(passerBy->getCharacter()->getPosition());
    game.step(2);
    EXPECT_EQ(SaveLog()->getCallCount(), 0u) << "nothing to call him in for";
    EXPECT_TRUE(runUntil(10, [&] { return passerBy->getReferenceCount() == 1; })) << "he walks off the street";
    // The street lies above the floor on the screen, so a y below the street line would mean that
    // he had stepped inside.
    EXPECT_GE(passerBy->getCharacter()->getPosition().y, CVisitor::kStreetY) << "never came in";
    EXPECT_EQ(SaveLog()->getVisitorCount(), 0u);
}

TEST_F(ShopFixture, TheButlerAnswersATapFortyPointsAwayButNotFortyOne) {
    ASSERT_TRUE(openShop());
    const engine::Vec2 butler = shop()->getAdviser()->getPosition();
    const size_t before = played("se_click");
    // The miss is tried first because a tap that reaches the butler opens his window. The reach
    // includes its limit: 40 points still counts.
    game.tapAt({butler.x + 41, butler.y});
    game.step(2);
    EXPECT_EQ(played("se_click"), before);
    game.tapAt({butler.x + 40, butler.y});
    game.step(2);
    EXPECT_EQ(played("se_click"), before + 1);
}

TEST_F(ShopFixture, TheButlerAskedToStopAtTheRightEndSpinsAndStopsAtHisPlace) {
    ASSERT_TRUE(openShop());
    CShopAdviser* butler = shop()->getAdviser();
    butler->startDance();
    // The request to stop is made at the far end of the step, where stopping at once would leave
    // him off his place.
    ASSERT_TRUE(runUntil(3, [&] { return butler->getStepPosition() == CShopAdviser::kStepRight; }));
    butler->endDance();
    EXPECT_TRUE(butler->isDancing()) << "not at once";
    ASSERT_TRUE(runUntil(2, [&] { return !butler->isDancing(); }));
    EXPECT_EQ(butler->getStepPosition(), CShopAdviser::kStepCentre);
    // The figure's position is relative to the butler's node, so 0 is his own place wherever he
    // stands on the floor.
    EXPECT_FLOAT_EQ(butler->getFigure()->getPosition().x, 0.0f);
    EXPECT_EQ(butler->getFigure()->getDirection(), CCharacter::kDirectionDown);
    // A further second would show a step or turn still left running after the dance has ended.
    game.run(1);
    EXPECT_FLOAT_EQ(butler->getFigure()->getPosition().x, 0.0f) << "and stays there";
}

} // namespace

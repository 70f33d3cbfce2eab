// The item selection over a small store room whose items tie on price, stock and popularity, so
// that the stability of every order shows; the two filters; the rows' labels; and the choice.
#include "ShopWindowsFixture.h"

#include "data/CDatabase.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"
#include "rules/CClockRules.h"
#include "rules/CSalesRules.h"
#include "save/CSavedataItem.h"
#include "shop/CItemSelectCell.h"
#include "support/RecordWriter.h"
#include "support/ScreenRects.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

// item id, units owned, minutes ago it was last found
struct Stock {
    unsigned item;
    unsigned units;
    // Counted backwards from the current time, so a larger number means an older find.
    unsigned minutesAgo;
};

} // namespace

class ItemSelectWindowTest : public ShopWindowsTest {
protected:
    void fillStoreRoom(std::initializer_list<Stock> stock) {
        for (const Stock& s : stock) {
            Savedata()->sales().onGetItem(s.item, s.units);
            WriteItem()->setLastGetTime(s.item, Savedata()->clock().getCurrentTime() - 60 * s.minutesAgo);
        }
    }
    CItemSelectWindow* open(unsigned kind = 1, unsigned sort = 1) {
        CItemSelectWindow* window = CItemSelectWindow::pushOver(floor, kind, sort);
        game.run(0.5f);
        return window;
    }
    // The item ids from the top of the list down.
    static std::vector<unsigned> shown(const CItemSelectWindow* window) {
        std::vector<unsigned> ids;
        for (unsigned row = window->shownCount(); row-- > 0;) ids.push_back(window->saveUnitWithIndex(row)->getID());
        return ids;
    }
    void press(const char* segment) { tapAndSettle(segment); }
    // The segment buttons drawn lit, by member name.
    std::vector<std::string> lit() const {
        engine::SpriteFrame* selected =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("button_segment_selected.png");
        std::vector<std::string> names;
        for (const char* name : {"mpAllKind", "mpBonusKind", "mpNewSort", "mpPriceSort", "mpStockSort", "mpPopSort"}) {
            auto* button = dynamic_cast<engine::ControlButton*>(game.find(name));
            if (button && button->getBackgroundSpriteForState(engine::Control::State::Normal)->getSpriteFrame() == selected) {
                names.push_back(name);
            }
        }
        return names;
    }
};

TEST_F(ItemSelectWindowTest, EveryOrderIsStableSoTiesKeepTheOrderBefore) {
    // price / 売れにくさ: 1 薬草 30/1, 4 タルトの実 30/1, 2 魔物のキバ 40/2, 3 イガの実 20/1, 9 ツルハシ 80/2
    fillStoreRoom({{1, 5, 50}, {2, 7, 40}, {3, 5, 30}, {4, 7, 20}, {9, 5, 20}});
    CItemSelectWindow* window = open();
    // Newest first; 4 and 9 were found together and keep the store room's order.
    EXPECT_EQ(shown(window), (std::vector<unsigned>{4, 9, 3, 2, 1}));
    EXPECT_EQ(lit(), (std::vector<std::string>{"mpAllKind", "mpNewSort"}));

    press("mpPriceSort");
    EXPECT_EQ(lit(), (std::vector<std::string>{"mpAllKind", "mpPriceSort"}));
    // Each press sorts the order already shown. From 4, 9, 3, 2, 1 the prices 80, 40, 30, 30, 20
    // give 9, 2, 4, 1, 3, with 4 before 1 because it stood before it.
    EXPECT_EQ(shown(window), (std::vector<unsigned>{9, 2, 4, 1, 3})) << "4 and 1 tie at 30 G";
    press("mpStockSort");
    // Items 2 and 4 have seven units and the other three have five. Within each group the price
    // order 9, 2, 4, 1, 3 is kept, which gives 2, 4 and then 9, 1, 3.
    EXPECT_EQ(shown(window), (std::vector<unsigned>{2, 4, 9, 1, 3})) << "equal stock stays in price order";
    press("mpPopSort");
    // Items 4, 1 and 3 have the value 1, items 2 and 9 the value 2; both groups keep their places
    // from the stock order.
    EXPECT_EQ(shown(window), (std::vector<unsigned>{4, 1, 3, 2, 9})) << "equal ease stays in stock order";
    press("mpNewSort");
    // Items 4 and 9 tie on time again, and 4 comes first because it also stood before 9 in the
    // order just left.
    EXPECT_EQ(shown(window), (std::vector<unsigned>{4, 9, 3, 2, 1}));
    EXPECT_EQ(window->getSort(), 1u);
}

// The whole store room, 48 rows, with few distinct stocks and finding times, so that every order
// meets long runs of ties: a sort that is not stable scrambles them (a short list would not show
// it, since short ranges are sorted by insertion). Each order is checked against the list just
// before it: ordered by its number, and rows that tie kept in the order they had.
TEST_F(ItemSelectWindowTest, EveryOrderKeepsTiesInTheirOrderOverTheWholeStoreRoom) {
    const unsigned items = DatabaseItem()->numData();
    ASSERT_GE(items, 40u);
    for (unsigned item = 1; item <= items; ++item) fillStoreRoom({{item, 3 + item % 3 * 2, item % 4 * 10}});
    // The most units owned, but most of them on the shelf: 4 left free, fewer than most rows show.
    fillStoreRoom({{17, 7, 0}});
    Savedata()->sales().setItemToShelf(1, 17);
    ASSERT_EQ(Savedata()->sales().getFreeStock(17), 4u);
    CItemSelectWindow* window = open();
    ASSERT_EQ(window->shownCount(), items);

    // The number each order goes by, for the row of the list at `index` from the top; larger first.
    const auto shownStock = [&](unsigned index) {
        auto* cell = dynamic_cast<CItemSelectCell*>(
            window->tableCellAtIndex(window->getTable(), window->shownCount() - 1 - index));
        return cell ? std::stol(cell->getStockLabel()->getString()) : -1L;
    };
    const auto unitAt = [&](unsigned index) { return window->saveUnitWithIndex(window->shownCount() - 1 - index); };
    const auto rowAt = [&](unsigned index) { return DatabaseItem()->rowWithID(unitAt(index)->getID()); };
    struct Order {
        const char* button;
        std::function<long(unsigned)> key;
    };
    const Order orders[] = {
        {"mpPriceSort", [&](unsigned i) { return static_cast<long>(rowAt(i)->price); }},
        {"mpStockSort", shownStock},
        {"mpPopSort", [&](unsigned i) { return -static_cast<long>(rowAt(i)->count); }},
        {"mpNewSort", [&](unsigned i) { return static_cast<long>(unitAt(i)->getLastGetTime()); }},
        {"mpStockSort", shownStock},
        {"mpPriceSort", [&](unsigned i) { return static_cast<long>(rowAt(i)->price); }},
    };
    for (const Order& order : orders) {
        std::vector<unsigned> before = shown(window);
        press(order.button);
        SCOPED_TRACE(order.button);
        const std::vector<unsigned> after = shown(window);
        ASSERT_TRUE(std::is_permutation(after.begin(), after.end(), before.begin(), before.end()));
        unsigned ties = 0;
        for (unsigned i = 0; i + 1 < after.size(); ++i) {
            const long key = order.key(i);
            const long next = order.key(i + 1);
            EXPECT_GE(key, next) << "row " << i << ": item " << after[i] << " before item " << after[i + 1];
            if (key != next) continue;
            ++ties;
            const auto placeBefore = [&](unsigned item) { return std::find(before.begin(), before.end(), item); };
            EXPECT_LT(placeBefore(after[i]), placeBefore(after[i + 1]))
                << "items " << after[i] << " and " << after[i + 1] << " tie and swapped places";
        }
        EXPECT_GE(ties, 5u) << "the table must hold ties for the check to mean anything";
    }
}

TEST_F(ItemSelectWindowTest, TheFiltersLeaveOutWhatIsAllOnShelvesAndWhatHasItsBonus) {
    fillStoreRoom({{1, 5, 10}, {2, 6, 20}, {3, 4, 30}, {4, 3, 40}});
    // Item 3 stands wholly on a shelf; item 2 has its bonus.
    Savedata()->sales().setItemToShelf(1, 3);
    WriteItem()->setGotBonus(2, true);
    CItemSelectWindow* window = open();
    EXPECT_EQ(shown(window), (std::vector<unsigned>{1, 2, 4}));
    press("mpBonusKind");
    EXPECT_EQ(window->getKind(), 2u);
    EXPECT_EQ(shown(window), (std::vector<unsigned>{1, 4}));
    EXPECT_EQ(lit(), (std::vector<std::string>{"mpBonusKind", "mpNewSort"}));
    press("mpPriceSort");
    press("mpAllKind");
    EXPECT_EQ(shown(window), (std::vector<unsigned>{2, 1, 4})) << "the price order survives the filter change";

    WriteItem()->setGotBonus(1, true);
    WriteItem()->setGotBonus(4, true);
    CItemSelectWindow* later = open(2, 1);
    EXPECT_EQ(later->shownCount(), 0u);
    EXPECT_EQ(later->getTable()->getNumberOfCells(), 0u);
}

TEST_F(ItemSelectWindowTest, ARowShowsTheFreeUnitsAndTheBonusProgress) {
    fillStoreRoom({{1, 12, 10}, {5, 9, 20}});
    Savedata()->sales().setItemToShelf(1, 1);  // 10 of the 12 on the shelf
    WriteItem()->setTotalSellCount(1, 3);
    WriteItem()->setTotalSellCount(5, 8);  // its norm exactly
    CItemSelectWindow* window = open();
    ASSERT_EQ(shown(window), (std::vector<unsigned>{1, 5}));
    auto* top = dynamic_cast<CItemSelectCell*>(window->getTable()->cellAtIndex(1));
    auto* below = dynamic_cast<CItemSelectCell*>(window->getTable()->cellAtIndex(0));
    ASSERT_NE(top, nullptr);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(top->getTitleLabel()->getString(), "薬草");
    EXPECT_EQ(top->getStockLabel()->getString(), "2コ");
    EXPECT_EQ(top->getBonusLabel()->getString(), "販売数ボーナス[3/10]");
    EXPECT_EQ(below->getBonusLabel()->getString(), "販売数ボーナス[済]");
    EXPECT_EQ(below->getDetailLabel()->getString().rfind("130G / ", 0), 0u);
}

TEST_F(ItemSelectWindowTest, ChoosingARowReportsTheItemWithTheListsFilterAndOrder) {
    fillStoreRoom({{1, 5, 10}, {2, 6, 20}});
    CItemSelectWindow* window = open(1, 3);
    ASSERT_EQ(shown(window), (std::vector<unsigned>{2, 1}));
    // Both positions are taken before the first tap, because the choice may already have set the
    // list on its way out by the second.
    const engine::Vec2 top = scene_test::SceneHarness::centreOf(window->getTable()->cellAtIndex(1));
    const engine::Vec2 below = scene_test::SceneHarness::centreOf(window->getTable()->cellAtIndex(0));
    game.tapAt(top);
    // A second tap right after chooses nothing more.
    game.tapAt(below);
    game.run(0.5f);
    // The numbers are the item, the filter and the order: item 2 from a list opened with kind 1
    // and sort 3.
    EXPECT_EQ(floor->reports, std::vector<std::string>{"itemSelected 2 1 3"});
    EXPECT_EQ(game.runningScene(), floor);
}

TEST_F(ItemSelectWindowTest, CancellingReportsNothing) {
    fillStoreRoom({{1, 5, 10}});
    open();
    tapAndSettle(std::to_string(CShopListWindow::kCancelButtonTag));
    game.run(0.3f);
    EXPECT_TRUE(floor->reports.empty());
    EXPECT_EQ(game.runningScene(), floor);
}

TEST_F(ItemSelectWindowTest, TheButlerExplainsTheListOnceItHasMovedIn) {
    WriteUser()->setTutorialFinished(CDatabaseGameParameter::kTutorialStockList, false);
    fillStoreRoom({{1, 5, 10}});
    CItemSelectWindow::pushOver(floor, 1, 1);
    game.step();
    EXPECT_EQ(talk(), "") << "not while the list moves in";
    game.run(0.5f);
    EXPECT_NE(talk(), "");
    EXPECT_TRUE(SaveUser()->getTutorialFinished(CDatabaseGameParameter::kTutorialStockList));
}

// The longest names, prices and popularities of the table, with the most units the store room
// holds and a bonus one sale short: no two words of a row run into each other or off the row.
TEST_F(ItemSelectWindowTest, EveryItemsRowKeepsItsWordsApartAtTheirLongest) {
    for (unsigned itemID = 1; itemID <= DatabaseItem()->numData(); ++itemID) {
        Savedata()->sales().onGetItem(itemID, CSavedataItem::kStockLimit);
        WriteItem()->setTotalSellCount(itemID, DatabaseItem()->rowWithID(itemID)->bonusNorm - 1);
    }
    CItemSelectWindow* window = open();
    ASSERT_EQ(window->shownCount(), DatabaseItem()->numData());
    for (unsigned idx = 0; idx < window->shownCount(); ++idx) {
        auto* cell = dynamic_cast<CItemSelectCell*>(window->tableCellAtIndex(window->getTable(), idx));
        ASSERT_NE(cell, nullptr);
        SCOPED_TRACE(cell->getTitleLabel()->getString());
        const engine::Rect row(0, 0, cell->getContentSize().width, cell->getContentSize().height);
        const engine::Rect title = cell->getTitleLabel()->getBoundingBox();
        const engine::Rect detail = cell->getDetailLabel()->getBoundingBox();
        const engine::Rect stock = cell->getStockLabel()->getBoundingBox();
        const engine::Rect bonus = cell->getBonusLabel()->getBoundingBox();
        for (const engine::Rect& words : {title, detail, stock, bonus}) EXPECT_TRUE(testing_support::liesInside(words, row));
        EXPECT_TRUE(testing_support::apart(title, stock));
        EXPECT_TRUE(testing_support::apart(detail, bonus));
        EXPECT_TRUE(testing_support::apart(detail, stock));
    }
}

// Ten minutes of play on a seeded game, with a player who closes every message, picks up coins now
// and then and restocks the shelves every half minute: what must hold at every moment of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "ShopFixture.h"
#include "frame/CRandom.h"
#include "rules/CSalesRules.h"
#include "shop/CShelf.h"
#include "shop/CShelfInfoWindow.h"
#include "shop/CShopMoneyManager.h"
#include "shop/CVisitorManager.h"
#include "support/RecordWriter.h"

namespace {

using shop_test::ShopFixture;

constexpr unsigned kItems[] = {1, 2, 3};
constexpr unsigned kOwned = 200;
// The longest a figure may take from the street back to the street, royal visits included.
constexpr float kLongestVisitSeconds = 90;

class ShopLongRunTest : public ShopFixture {
protected:
    // Shelf by shelf through the shelf window, as a player does it: a message that comes up on the
    // way is read first, and a shelf already selected is not tapped again (that would ask for
    // another item).
    void restockEveryShelf() {
        for (unsigned shelf = 1; shelf <= SaveShop()->getShelfLevel(); ++shelf) {
            if (talkWindow()) {
                ASSERT_TRUE(closeTalk());
            }
            if (shop()->getShelf()->getSelectedShelf() != shelf) {
                game.tapAt({shop()->getShelf()->getShelfCenterX(shelf), CShelf::kPosition.y});
                game.run(0.1f);
            }
            game.tap(std::string(CShelfInfoWindow::kNodeName) + "/204");
            game.step(2);
        }
        if (talkWindow()) {
            ASSERT_TRUE(closeTalk());
        }
        game.tap(std::string(CShelfInfoWindow::kNodeName) + "/205");
        game.run(0.1f);
    }

    // A coin lying on the floor: one still in the air may be over a shelf, and a tap there is a tap
    // on the shelf too.
    void pickUpSomeCoin() {
        std::vector<engine::Vec2> lying;
        for (const auto& coin : shop()->getMoneyManager()->getMoneys()) {
            if (coin->getState() == CShopMoney::kStateLying) lying.push_back(coin->getPosition());
        }
        if (lying.empty()) return;
        game.tapAt(lying[CRandom::makeRandom(0, static_cast<unsigned>(lying.size()) - 1)]);
        game.step();
    }

    void checkInvariants() {
        const unsigned money = SaveUser()->getMoney();
        ASSERT_GE(money, mLastMoney) << "the purse never shrinks";
        mLastMoney = money;
        ASSERT_EQ(money + SaveShop()->getPoolMoney(), mStartTotal + SaveLog()->getSells())
            << "every G comes from a sale, into the pool and from there into the purse";
        unsigned onFloor = 0;
        for (const auto& coin : shop()->getMoneyManager()->getMoneys()) onFloor += coin->getValue();
        ASSERT_LE(onFloor, SaveShop()->getPoolMoney()) << "no coin without its money in the pool";
        std::map<unsigned, unsigned> placed;
        for (unsigned shelf = 1; shelf <= CSavedataShop::kShelfCount; ++shelf) {
            ASSERT_LE(SaveShop()->getStock(shelf), SaveShop()->getStockMax()) << shelf;
            if (SaveShop()->getItem(shelf)) placed[SaveShop()->getItem(shelf)] += SaveShop()->getStock(shelf);
        }
        for (auto [item, units] : placed) ASSERT_LE(units, SaveItem()->getStock(item)) << item;
    }

    void checkNobodyStuck(float seconds) {
        std::map<const CVisitor*, float> still;
        for (const auto& visitor : shop()->getVisitorManager()->getVisitors()) {
            const float age = mAges.count(visitor.get()) ? mAges[visitor.get()] + seconds : 0;
            ASSERT_LT(age, kLongestVisitSeconds) << "a visitor in state " << visitor->getState();
            still[visitor.get()] = age;
        }
        mAges = std::move(still);
    }

    unsigned mStartTotal = 0;
    unsigned mLastMoney = 0;
    std::map<const CVisitor*, float> mAges;
};

TEST_F(ShopLongRunTest, TenMinutesOfPlayKeepTheMoneyTheShelvesAndTheVisitorsInOrder) {
    WriteShop()->setShelfLevel(3);
    WriteShop()->setFeverPoint(900);
    for (unsigned item : kItems) Savedata()->sales().onGetItem(item, kOwned);
    for (unsigned shelf = 1; shelf <= 3; ++shelf) Savedata()->sales().setItemToShelf(shelf, kItems[shelf - 1]);
    mStartTotal = SaveUser()->getMoney() + SaveShop()->getPoolMoney() - SaveLog()->getSells();
    ASSERT_TRUE(openShop());

    constexpr float kTick = 0.5f;
    float played = 0;
    float sinceRestock = 0;
    while (played < 600) {
        if (talkWindow()) {
            ASSERT_TRUE(closeTalk());
        } else {
            game.run(kTick);
            played += kTick;
            sinceRestock += kTick;
            checkNobodyStuck(kTick);
        }
        if (CRandom::makeRandom() < 0.3f) pickUpSomeCoin();
        if (sinceRestock >= 30 && !talkWindow()) {
            restockEveryShelf();
            sinceRestock = 0;
        }
        ASSERT_NE(shop(), nullptr) << "the player stays on the floor, at " << played << " s";
        checkInvariants();
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(SaveLog()->getVisitorCount(), 50u);
    EXPECT_GT(SaveUser()->getMoney(), 0u);
    EXPECT_GE(SaveLog()->getFeverCount(), 1u) << "the run went through a rush";
    EXPECT_TRUE(game.errors().empty());
}

} // namespace

/*
 * Turns goods on the shelves into money. Visitors in the open shop and the butler's away sales
 * both go through onVisitorPurchased, which hands each sold unit to onItemSell for the pool money,
 * fever, statistics and missions; that calls onGetBonus once the item's sales target is met. Owned
 * stock includes the units lying on shelves, so a sale lowers both counts, and placement works
 * from their difference, getFreeStock. onStartAutoSells and onFinishAutoSells form a pair linked
 * by two stored times.
 */
#include "rules/CSalesRules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "data/CDatabase.h"
#include "frame/CRandom.h"
#include "rules/CClockRules.h"
#include "rules/CMissionRules.h"
#include "rules/CSavedataUtility.h"

namespace {

// The values are matched against bonusType in the item table and index the sums in
// restoreEarnedBonuses, so a new kind goes before kBonusTypeEnd and needs handling both there and
// in applyBonus.
enum nBonusType : unsigned {
    kBonusStaminaMax = 1,
    kBonusHealing,
    kBonusFeverTime,
    kBonusSoldierCapacity,
    kBonusSoldierOffense,
    kBonusSoldierCost,
    kBonusTypeEnd
};

constexpr unsigned kStaminaBase = 10;
constexpr unsigned kStockingFeeStep = 10;
constexpr unsigned kStockingFeeMoneyStep = 3000;

unsigned saturatingProduct(unsigned a, unsigned b) {
    // Multiplied in 64 bits and capped: with a 32-bit unsigned, 70000 times 70000 gives 4294967295
    // instead of wrapping.
    return static_cast<unsigned>(std::min<uint64_t>(uint64_t{a} * b, std::numeric_limits<unsigned>::max()));
}

// How much an item brings per visitor pick: the butler shelves the best earners first.
float earningsPerPick(const CItemData& item) {
    // Price 200 with count 10 gives 20 and beats price 300 with count 20, which gives 15. A count
    // of 0 scores 0 rather than dividing by zero.
    return item.count == 0 ? 0.0f : static_cast<float>(item.price) / static_cast<float>(item.count);
}

} // namespace

// The limits meet the division without a jump: 17 gives 5, 18 gives 6, and both 47 and 48 give 15.
unsigned CSalesRules::feverPointsForCount(unsigned count) {
    if (count <= 17) return 5;
    if (count >= 48) return 15;
    return count / 3;
}

// Rebuilds the totals from the bonus flags and cleared quests and only raises stored values, so a
// second run changes nothing. With stamina bonuses of 3 the total is 13: a stored 12 becomes 13, a
// stored 15 stays.
void CSalesRules::restoreEarnedBonuses() {
    std::array<unsigned, kBonusTypeEnd> sums{};
    unsigned earned = 0;
    CSavedataItem* items = mRules.editItem();
    for (const auto& row : DatabaseItem()->allData()) {
        if (!items->isGotBonus(row->id)) continue;
        ++earned;
        // The range check keeps an unknown kind from indexing past the array; its item still
        // counts in earned, just as onGetBonus raises the level for it.
        if (row->bonusType >= kBonusStaminaMax && row->bonusType < kBonusTypeEnd) sums[row->bonusType] += row->bonusValue;
    }
    CSavedataUser* user = mRules.editUser();
    for (const auto& quest : DatabaseQuest()->allData()) {
        if (user->getQuestCleared(quest->id)) ++sums[kBonusSoldierCapacity];
    }

    if (user->getStaminaMax() < kStaminaBase + sums[kBonusStaminaMax]) user->setStaminaMax(kStaminaBase + sums[kBonusStaminaMax]);
    if (user->getBonusSoldierCapacity() < sums[kBonusSoldierCapacity]) user->setBonusSoldierCapacity(sums[kBonusSoldierCapacity]);
    if (user->getBonusSoldierOffense() < sums[kBonusSoldierOffense]) user->setBonusSoldierOffense(sums[kBonusSoldierOffense]);
    if (user->getBonusSoldierCost() < sums[kBonusSoldierCost]) user->setBonusSoldierCost(sums[kBonusSoldierCost]);
    if (user->getBonusFeverTime() < sums[kBonusFeverTime]) user->setBonusFeverTime(sums[kBonusFeverTime]);
    if (user->getBonusHealing() < sums[kBonusHealing]) user->setBonusHealing(sums[kBonusHealing]);
    if (mRules.getShop()->getGrowLevel() < earned) mRules.editShop()->setGrowLevel(earned);
}

unsigned CSalesRules::onVisitorPurchased(unsigned shelfID, bool sellNow) {
    CSavedataShop* shop = mRules.editShop();
    const CItemData* row = stockedShelfItem(shelfID);
    if (row == nullptr) return 0;

    shop->subCountForSell(shelfID, 1);
    unsigned earned = 0;
    // With a countdown of 3, two visitors only lower it and the third buys; sellNow sells whatever
    // is left of it.
    if (sellNow || shop->getCountForSell(shelfID) == 0) {
        earned = onItemSell(row->id, 1);
        shop->subStock(shelfID, 1);
        if (shop->getStock(shelfID) > 0) {
            shop->setCountForSell(shelfID, row->count);
        } else {
            shop->setItem(shelfID, 0);
        }
    }
    mRules.editLog()->addVisitorCount(1);
    return earned;
}

const CItemData* CSalesRules::stockedShelfItem(unsigned shelfID) const {
    if (mRules.getShop()->getStock(shelfID) == 0) return nullptr;
    return DatabaseItem()->rowWithID(mRules.getShop()->getItem(shelfID));
}

unsigned CSalesRules::onItemSell(unsigned itemID, unsigned count) {
    const CItemData* row = DatabaseItem()->rowWithID(itemID);
    if (row == nullptr) return 0;

    CSavedataItem* items = mRules.editItem();
    items->subStock(itemID, count);
    items->addTotalSellCount(itemID, count);
    // Checked after this sale joins the total, so the sale that reaches bonusNorm earns the bonus
    // itself; the flag keeps later sales from granting it again.
    if (!items->isGotBonus(itemID) && items->getTotalSellCount(itemID) >= row->bonusNorm) onGetBonus(itemID);

    const unsigned earned = saturatingProduct(count, row->price);
    CSavedataShop* shop = mRules.editShop();
    shop->addPoolMoney(earned);
    // A running fever collects no points. They are added per call, not per unit: a row count of 30
    // adds 10 however many units are booked.
    if (shop->getFeverTime() == 0.0f) shop->addFeverPoint(feverPointsForCount(row->count));

    mRules.editLog()->addSellCount(count);
    mRules.editLog()->addSells(earned);
    mRules.editToday()->addTodaySells(earned);
    mRules.missions().advanceMissions(itemID, count);
    return earned;
}

// Does not look at the got-bonus flag, so the caller must, as onItemSell does; a second call would
// add the perk and the level again.
void CSalesRules::onGetBonus(unsigned itemID) {
    const CItemData* row = DatabaseItem()->rowWithID(itemID);
    if (row == nullptr) return;

    mRules.editItem()->setGotBonus(itemID, true);
    applyBonus(row->bonusType, row->bonusValue);
    mRules.editShop()->addGrowLevel(1);
    mpNewBonusItems.emplace_back(row->copy());

    // Read after the raise and compared for equality, so only a soldier of exactly the new level
    // sets the flag, which stays set until checkNewSoldier clears it.
    const unsigned level = mRules.getShop()->getGrowLevel();
    for (const auto& soldier : DatabaseSoldier()->allData()) {
        if (soldier->level == level) mNewSoldier = true;
    }
}

void CSalesRules::applyBonus(unsigned bonusType, unsigned value) {
    CSavedataUser* user = mRules.editUser();
    switch (bonusType) {
    case kBonusStaminaMax: user->addStaminaMax(value); break;
    case kBonusHealing: user->addBonusHealing(value); break;
    case kBonusFeverTime: user->addBonusFeverTime(value); break;
    case kBonusSoldierCapacity: user->addBonusSoldierCapacity(value); break;
    case kBonusSoldierOffense: user->addBonusSoldierOffense(value); break;
    case kBonusSoldierCost: user->addBonusSoldierCost(value); break;
    // Other kinds grant nothing; the bonus still counts for the development level.
    default: break;
    }
}

bool CSalesRules::checkNewSoldier() {
    const bool unlocked = mNewSoldier;
    mNewSoldier = false;
    return unlocked;
}

engine::RefPtr<CItemData> CSalesRules::takeNewBonusItem() {
    if (mpNewBonusItems.empty()) return nullptr;
    engine::RefPtr<CItemData> oldest = mpNewBonusItems.front();
    mpNewBonusItems.erase(mpNewBonusItems.begin());
    return oldest;
}

void CSalesRules::transferPoolingMoney(unsigned amount) {
    mRules.editUser()->addMoney(amount);
    mRules.editShop()->subPoolMoney(amount);
}

// Looks at every shelf up to kShelfCount, not just the shelf level. With 10 owned and 3 and 4
// units on two shelves, 3 are free.
unsigned CSalesRules::getFreeStock(unsigned itemID) const {
    unsigned onShelves = 0;
    for (unsigned shelf = 1; shelf <= CSavedataShop::kShelfCount; ++shelf) {
        if (mRules.getShop()->getItem(shelf) == itemID) onShelves += mRules.getShop()->getStock(shelf);
    }
    const unsigned owned = mRules.getItem()->getStock(itemID);
    // A save whose shelves hold more than is owned has nothing free rather than a wrapped count.
    return owned > onShelves ? owned - onShelves : 0;
}

void CSalesRules::setItemToShelf(unsigned shelfID, unsigned itemID, unsigned count) {
    CSavedataShop* shop = mRules.editShop();
    // Emptied first so that the shelf's own units count as free for the new placement.
    shop->setItem(shelfID, 0);
    const CItemData* row = DatabaseItem()->rowWithID(itemID);
    if (row == nullptr || count == 0) {
        shop->setStock(shelfID, 0);
        shop->setCountForSell(shelfID, 0);
        return;
    }
    // The smallest of the three wins: asked for 9 with 6 free and room for 4, the shelf gets 4.
    // The item is set only afterwards, since getFreeStock must not count this shelf.
    const unsigned units = std::min({count, getFreeStock(itemID), shop->getStockMax()});
    shop->setStock(shelfID, units);
    shop->setCountForSell(shelfID, row->count);
    shop->setItem(shelfID, itemID);
}

void CSalesRules::setItemToShelf(unsigned shelfID, unsigned itemID) {
    setItemToShelf(shelfID, itemID, itemID == 0 ? 0 : mRules.getItem()->getStock(itemID));
}

void CSalesRules::onGetItem(unsigned itemID, unsigned count) {
    CSavedataItem* items = mRules.editItem();
    // A time of 0 marks an item not received before, so this test must precede setLastGetTime
    // below.
    if (items->getLastGetTime(itemID) == 0) items->setNew(itemID, true);
    items->addStock(itemID, count);
    items->setVisible(itemID, true);
    items->setLastGetTime(itemID, mRules.clock().getCurrentTime());
}

// Even an empty purse is charged 10. Only whole steps count, as the division comes first: 5999
// still costs 10, and 10000 costs 30.
unsigned CSalesRules::stockingFee() const {
    const unsigned money = mRules.getUser()->getMoney();
    if (money <= kStockingFeeMoneyStep) return kStockingFeeStep;
    return money / kStockingFeeMoneyStep * kStockingFeeStep;
}

unsigned CSalesRules::stockEveryShelf() {
    const unsigned shelves = mRules.getShop()->getShelfLevel();
    // Emptied before any shelf is filled, so that old placements do not hold units back from the
    // first items in the order.
    for (unsigned shelf = 1; shelf <= shelves; ++shelf) setItemToShelf(shelf, 0);

    std::vector<engine::RefPtr<CItemSavedataUnit>> units = mRules.editItem()->haveStockUnits();
    std::vector<const CItemData*> rows;
    for (const auto& unit : units) {
        if (const CItemData* row = DatabaseItem()->rowWithID(unit->getID())) rows.push_back(row);
    }
    const CSavedataItem* items = mRules.getItem();
    // The stable sort leaves ties in the order haveStockUnits gave them.
    std::stable_sort(rows.begin(), rows.end(), [items](const CItemData* a, const CItemData* b) {
        const bool aDone = items->isGotBonus(a->id);
        const bool bDone = items->isGotBonus(b->id);
        if (aDone != bDone) return !aDone;
        return earningsPerPick(*a) > earningsPerPick(*b);
    });

    auto next = rows.begin();
    // Each pass uses up one shelf, so the loop ends even with stock left over. With a shelf limit
    // of 5, 12 units of one item fill three shelves with 5, 5 and 2.
    for (unsigned shelf = 1; shelf <= shelves && next != rows.end(); ++shelf) {
        setItemToShelf(shelf, (*next)->id);
        // An item with units left over goes on the next shelf too.
        if (getFreeStock((*next)->id) == 0) ++next;
    }

    // Reckoned after the shelves, as the butler asks for it once the work is done.
    const unsigned fee = stockingFee();
    mRules.editUser()->subMoney(fee);
    mRules.editLog()->addAdviserPocketMoney(fee);
    return fee;
}

bool CSalesRules::isUpgradeOffered(nUpgrade upgrade) const { return upgradePrice(upgrade) > 0; }

unsigned CSalesRules::upgradePrice(nUpgrade upgrade) const {
    const CDatabaseGameParameter* parameters = DatabaseGameParameter();
    switch (upgrade) {
    case kUpgradeShelfCount:
        return parameters->shelfUpgradePriceWithCurrentShelfLevel(mRules.getShop()->getShelfLevel());
    case kUpgradeShelfStock: return parameters->stockUpgradePriceWithCurrentStock(mRules.getShop()->getStockMax());
    }
    return 0;
}

nPurchaseResult CSalesRules::canUpgrade(nUpgrade upgrade) const {
    // Must come before the money check, which a price of 0 would pass.
    if (!isUpgradeOffered(upgrade)) return nPurchaseResult::kNotOffered;
    if (mRules.getUser()->getMoney() < upgradePrice(upgrade)) return nPurchaseResult::kNotEnoughMoney;
    return nPurchaseResult::kDone;
}

nPurchaseResult CSalesRules::upgrade(nUpgrade upgrade) {
    const nPurchaseResult result = canUpgrade(upgrade);
    if (result != nPurchaseResult::kDone) return result;
    // Paid before the level rises, because upgradePrice reads the current level and would
    // afterwards give the following step's price.
    mRules.editUser()->subMoney(upgradePrice(upgrade));
    if (upgrade == kUpgradeShelfCount) {
        mRules.editShop()->addShelfLevel(1);
    } else {
        mRules.editShop()->addStockMax(1);
    }
    return nPurchaseResult::kDone;
}

void CSalesRules::onStartAutoSells() {
    CSavedataShop* shop = mRules.editShop();
    unsigned seconds = 0;
    for (unsigned shelf = 1; shelf <= shop->getShelfLevel(); ++shelf) {
        const CItemData* row = stockedShelfItem(shelf);
        if (row == nullptr) continue;
        // At least 1 here, as stockedShelfItem skips empty shelves, so stock - 1 cannot wrap.
        // Count 10, stock 3 and a countdown of 4 make 24 visitors, or 576 seconds.
        const unsigned stock = shop->getStock(shelf);
        // Every visitor picking this shelf: the rest of the current countdown, then a full
        // countdown for each further unit.
        seconds += (row->count * (stock - 1) + shop->getCountForSell(shelf)) * kAutoSellsSecondsPerVisitor;
    }
    if (seconds == 0) return;
    const unsigned now = mRules.clock().getCurrentTime();
    shop->setAutoSellsStartTime(now);
    shop->setAutoSellsFinishTime(now + seconds);
}

unsigned CSalesRules::onFinishAutoSells() {
    CSavedataShop* shop = mRules.editShop();
    const unsigned start = shop->getAutoSellsStartTime();
    const unsigned finish = shop->getAutoSellsFinishTime();
    if (start == 0 || finish == 0) return 0;
    // Cleared before anything is sold, so a second call returns 0 and one absence is not settled
    // twice.
    shop->setAutoSellsStartTime(0);
    shop->setAutoSellsFinishTime(0);

    const unsigned now = mRules.clock().getCurrentTime();
    // A clock set back before the start drops the pending sale without a settlement.
    if (now < start) return 0;
    unsigned earned = 0;
    unsigned visits = 0;
    if (now >= finish) {
        earned = sellEverythingOnShelves();
        visits = (now - finish) / kAutoSellsSecondsPerVisitor;
    } else {
        earned = sellForSeconds(now - start, visits);
    }
    mRules.editLog()->addAdviserSells(earned);
    mRules.editLog()->addVisitorCount(visits);
    return earned;
}

unsigned CSalesRules::sellEverythingOnShelves() {
    unsigned earned = 0;
    for (unsigned shelf = 1; shelf <= mRules.getShop()->getShelfLevel(); ++shelf) {
        // Read once up front: each sale lowers the shelf's stock, so a limit read anew on every
        // pass would end the loop too early.
        const unsigned units = mRules.getShop()->getStock(shelf);
        for (unsigned i = 0; i < units; ++i) earned += onVisitorPurchased(shelf, true);
    }
    return earned;
}

unsigned CSalesRules::sellForSeconds(unsigned seconds, unsigned& visits) {
    CSavedataShop* shop = mRules.editShop();
    const unsigned shelfLevel = shop->getShelfLevel();
    if (seconds < kAutoSellsSecondsPerVisitor) return 0;

    unsigned earned = 0;
    unsigned stockedShelves = 0;
    for (unsigned shelf = 1; shelf <= shelfLevel; ++shelf) {
        if (stockedShelfItem(shelf) != nullptr) ++stockedShelves;
    }
    // Ends once nothing is left to sell, even if time remains.
    while (stockedShelves != 0) {
        // An empty shelf can be picked too: that uses up the visitor's time but sells nothing and
        // adds no visit.
        const unsigned shelf = CRandom::makeRandom(1, shelfLevel);
        if (stockedShelfItem(shelf) != nullptr) {
            shop->subCountForSell(shelf, 1);
            if (shop->getCountForSell(shelf) == 0) {
                // Tested before the sale, while the last unit still lies on the shelf;
                // onVisitorPurchased then removes it.
                if (shop->getStock(shelf) == 1) --stockedShelves;
                earned += onVisitorPurchased(shelf, false);
            }
            ++visits;
        }
        seconds -= kAutoSellsSecondsPerVisitor;
        // Leaves before the next unsigned subtraction could wrap: 60 seconds give two picks, with
        // 12 seconds unused.
        if (seconds < kAutoSellsSecondsPerVisitor) break;
    }
    return earned;
}

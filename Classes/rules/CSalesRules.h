// The rules of selling: what a sale does (stock, the floor pool, the rush points, the statistics,
// the day's targets and the sales bonus), the bonuses' perks, the shelves, the butler's stocking
// for his fee, the two shelf upgrades and the butler's sales while the shop is closed.
#pragma once

#include <vector>

#include "data/CItemData.h"
#include "engine/base/Ref.h"
#include "rules/CPurchaseResult.h"

class CSavedataUtility;

class CSalesRules final {
public:
    // Each visitor the butler serves while the shop is closed takes this long.
    static constexpr unsigned kAutoSellsSecondsPerVisitor = 24;

    enum nUpgrade {
        kUpgradeShelfCount = 0,  // one more shelf
        kUpgradeShelfStock = 1,  // one more unit on every shelf
    };

    explicit CSalesRules(CSavedataUtility& rules) : mRules(rules) {}

    // Raises each stored bonus value to what the earned bonuses and the cleared dungeons add up to.
    void restoreEarnedBonuses();

    // One visitor takes from the shelf: the shelf's countdown goes down and a unit sells when it
    // reaches 0 or when sellNow is set. The G earned; 0 when nothing sold or the shelf is empty.
    unsigned onVisitorPurchased(unsigned shelfID, bool sellNow);
    // Books a sale of count units: stock, pool money, fever, statistics, missions and the bonus.
    unsigned onItemSell(unsigned itemID, unsigned count);
    // Grants the item's one-time sales bonus and raises the development level.
    void onGetBonus(unsigned itemID);
    // Whether a rise of the development level unlocked a mercenary since the last call.
    bool checkNewSoldier();
    // The item rows whose bonus was earned and not yet announced, oldest first.
    const std::vector<engine::RefPtr<CItemData>>& newBonusItems() const { return mpNewBonusItems; }
    // Removes and returns the oldest unannounced bonus item; null when there is none.
    engine::RefPtr<CItemData> takeNewBonusItem();
    // Moves collected coins from the floor pool to the purse.
    void transferPoolingMoney(unsigned amount);

    // Owned units of the item that lie on no shelf.
    unsigned getFreeStock(unsigned itemID) const;
    // Puts up to count units of the item on the shelf, its own units counting as free; item or
    // count 0 empties the shelf.
    void setItemToShelf(unsigned shelfID, unsigned itemID, unsigned count);
    // As many units as free stock and shelf size allow.
    void setItemToShelf(unsigned shelfID, unsigned itemID);
    // Items found on an expedition or given.
    void onGetItem(unsigned itemID, unsigned count);

    // The butler's fee for stocking every shelf, by the money held now.
    unsigned stockingFee() const;
    // Empties every shelf, then fills them in the butler's order (items short of their sales bonus
    // first, then the best price per difficulty of sale) and charges the fee even when nothing
    // could be placed; the fee goes to the butler's pocket money. The fee charged.
    unsigned stockEveryShelf();

    bool isUpgradeOffered(nUpgrade upgrade) const;
    // The price of the upgrade's next step; 0 when it is not offered.
    unsigned upgradePrice(nUpgrade upgrade) const;
    // Tells a window beforehand which refusal to show instead of a confirmation; upgrade() checks
    // again itself.
    nPurchaseResult canUpgrade(nUpgrade upgrade) const;
    nPurchaseResult upgrade(nUpgrade upgrade);

    // The shop closes: remembers until when the butler could sell everything on the shelves.
    void onStartAutoSells();
    // The shop opens again: sells what the butler sold meanwhile. The G earned (in the pool).
    unsigned onFinishAutoSells();

private:
    // Fever points a sale of an item with that count (売れにくさ) adds outside a fever.
    static unsigned feverPointsForCount(unsigned count);
    void applyBonus(unsigned bonusType, unsigned value);
    unsigned sellEverythingOnShelves();
    // The row of the shelf's item when the shelf has something to sell. An item the table does not
    // know (a damaged or edited save) counts as an empty shelf: nothing sold, no unit lost.
    const CItemData* stockedShelfItem(unsigned shelfID) const;
    // The butler's visitors for the seconds since the start; adds their number to visits.
    unsigned sellForSeconds(unsigned seconds, unsigned& visits);

    CSavedataUtility& mRules;
    std::vector<engine::RefPtr<CItemData>> mpNewBonusItems;
    bool mNewSoldier = false;
};

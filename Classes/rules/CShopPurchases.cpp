/*
 * Checks, charges and records what the player buys in the shop, changing the user, shop, item, log
 * and daily records through one shared rule object. A paying call first runs its own check and
 * changes nothing unless that check passes. Prices follow the current progress or level, so the
 * payment is taken before that value moves. Stocking the shelves is the exception: it has no check
 * and charges its fee last.
 */
#include "rules/CShopPurchases.h"

#include <algorithm>
#include <vector>

#include "data/CDatabase.h"
#include "rules/CSavedataUtility.h"

namespace {

constexpr unsigned kStockingFeeStep = 10;
constexpr unsigned kStockingFeeMoneyStep = 3000;

// How much an item brings per visitor pick: the butler shelves the best earners first.
float earningsPerPick(const CItemData& item) {
    // A count of 0 gives 0, which keeps infinity and NaN out of the sort. A price of 300 with
    // count 10 gives 30; 200 with count 4 gives 50 and goes first.
    return item.count == 0 ? 0.0f : static_cast<float>(item.price) / static_cast<float>(item.count);
}

} // namespace

unsigned CShopPurchases::repaymentPrice() const {
    return DatabaseGameParameter()->payPriceWithStoryProgress(mRules.getUser()->getStoryProgress());
}

CShopPurchases::nResult CShopPurchases::canRepay() const {
    const unsigned progress = mRules.getUser()->getStoryProgress();
    // Before the first story has played there is no step to pay (its price would be 0).
    if (progress == 0) return kResultNotOffered;
    // Progress 6 still has a repayment due; paying it raises the progress to 7, which counts as
    // repaid.
    if (progress > kLastRepaymentProgress) return kResultAlreadyRepaid;
    if (mRules.getUser()->getMoney() < repaymentPrice()) return kResultNotEnoughMoney;
    return kResultDone;
}

CShopPurchases::nResult CShopPurchases::repay(unsigned& storyNo) {
    const nResult result = canRepay();
    if (result != kResultDone) return result;
    CSavedataUser* user = mRules.getUser();
    const unsigned progress = user->getStoryProgress();
    // Charged before the progress rises, because the price is looked up by it; the other order
    // would take the following step's price.
    user->subMoney(repaymentPrice());
    user->setStoryProgress(progress + 1);
    storyNo = progress;
    return kResultDone;
}

CShopPurchases::nResult CShopPurchases::canAdvertise() const {
    // Full points are a rush bought and about to start in the shop's next frame: a second gem
    // would buy nothing.
    if (mRules.getShop()->getFeverTime() > 0.0f || mRules.getShop()->getFeverPoint() >= kFeverStartPoints) {
        return kResultFeverRunning;
    }
    if (mRules.getUser()->getGem() < kAdvertiseGems) return kResultNotEnoughGems;
    return kResultDone;
}

CShopPurchases::nResult CShopPurchases::advertise() {
    const nResult result = canAdvertise();
    if (result != kResultDone) return result;
    // The rush clock is left alone: CShopRules::advanceFever() starts it from these points, so
    // this constant must not fall below its kFeverPointsToStart.
    mRules.getShop()->setFeverPoint(kFeverStartPoints);
    mRules.getUser()->subGem(kAdvertiseGems);
    return kResultDone;
}

unsigned CShopPurchases::stockingFee() const {
    const unsigned money = mRules.getUser()->getMoney();
    if (money <= kStockingFeeMoneyStep) return kStockingFeeStep;
    // The division comes first, so only whole steps of 3000 count: 5999 gives 10, and 10000 gives
    // 3 * 10 = 30.
    return money / kStockingFeeMoneyStep * kStockingFeeStep;
}

unsigned CShopPurchases::stockEveryShelf() {
    const unsigned shelves = mRules.getShop()->getShelfLevel();
    // Units lying on a shelf are not free stock, so without this step they would be missing from
    // the new distribution.
    for (unsigned shelf = 1; shelf <= shelves; ++shelf) mRules.setItemToShelf(shelf, 0);

    std::vector<engine::RefPtr<CItemSavedataUnit>> units = mRules.getItem()->haveStockUnits();
    std::vector<const CItemData*> rows;
    for (const auto& unit : units) {
        if (const CItemData* row = DatabaseItem()->rowWithID(unit->getID())) rows.push_back(row);
    }
    const CSavedataItem* items = mRules.getItem();
    // Stable, so items equal in both tests keep the order of the stock list.
    std::stable_sort(rows.begin(), rows.end(), [items](const CItemData* a, const CItemData* b) {
        const bool aDone = items->isGotBonus(a->id);
        const bool bDone = items->isGotBonus(b->id);
        if (aDone != bDone) return !aDone;
        return earningsPerPick(*a) > earningsPerPick(*b);
    });

    // With 25 free units and room for 10 per shelf, one item takes three shelves with 10, 10 and 5
    // before the next item's turn.
    auto next = rows.begin();
    for (unsigned shelf = 1; shelf <= shelves && next != rows.end(); ++shelf) {
        mRules.setItemToShelf(shelf, (*next)->id);
        // An item with units left over goes on the next shelf too.
        if (mRules.getFreeStock((*next)->id) == 0) ++next;
    }

    // Reckoned after the shelves, as the butler asks for it once the work is done.
    const unsigned fee = stockingFee();
    mRules.getUser()->subMoney(fee);
    mRules.getLog()->addAdviserPocketMoney(fee);
    return fee;
}

bool CShopPurchases::isUpgradeOffered(nUpgrade upgrade) const { return upgradePrice(upgrade) > 0; }

unsigned CShopPurchases::upgradePrice(nUpgrade upgrade) const {
    const CDatabaseGameParameter* parameters = DatabaseGameParameter();
    switch (upgrade) {
    case kUpgradeShelfCount:
        return parameters->shelfUpgradePriceWithCurrentShelfLevel(mRules.getShop()->getShelfLevel());
    case kUpgradeShelfStock: return parameters->stockUpgradePriceWithCurrentStock(mRules.getShop()->getStockMax());
    }
    // A value outside the enum is priced 0 and so refused as not offered.
    return 0;
}

CShopPurchases::nResult CShopPurchases::canUpgrade(nUpgrade upgrade) const {
    if (!isUpgradeOffered(upgrade)) return kResultNotOffered;
    if (mRules.getUser()->getMoney() < upgradePrice(upgrade)) return kResultNotEnoughMoney;
    return kResultDone;
}

CShopPurchases::nResult CShopPurchases::upgrade(nUpgrade upgrade) {
    const nResult result = canUpgrade(upgrade);
    if (result != kResultDone) return result;
    // The price is read from the current level, so it is paid before the level rises.
    mRules.getUser()->subMoney(upgradePrice(upgrade));
    if (upgrade == kUpgradeShelfCount) {
        mRules.getShop()->addShelfLevel(1);
    } else {
        mRules.getShop()->addStockMax(1);
    }
    return kResultDone;
}

CShopPurchases::nResult CShopPurchases::canClaimMissionBonus() const {
    if (mRules.getToday()->getMissionFinished()) return kResultAlreadyClaimed;
    if (!mRules.getToday()->getMissionCleared()) return kResultTargetsNotMet;
    return kResultDone;
}

CShopPurchases::nResult CShopPurchases::claimMissionBonus() {
    const nResult result = canClaimMissionBonus();
    if (result != kResultDone) return result;
    mRules.getUser()->addGem(kMissionBonusGems);
    // This flag makes a second claim fail.
    mRules.getToday()->setMissionFinished(true);
    return kResultDone;
}

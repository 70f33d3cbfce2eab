/*
 * Decides what happens on the shop floor and writes the result into the shop, user and log
 * records. A rush lives in two shop fields: full points make advanceFever set the time, which it
 * then runs down before clearing both, while advertise merely fills the points. chooseVisitor
 * draws a shelf and leads either to a buyer, whose visit counts towards the royal turn, or to a
 * passer-by. The away sales' start and finish times are cleared or moved together, and a start of
 * 0 means none are pending.
 */
#include "rules/CFloorRules.h"

#include <algorithm>

#include "data/CDatabase.h"
#include "frame/CRandom.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "rules/CSettingsRules.h"
#include "rules/CStoryRules.h"

namespace {

constexpr float kFeverTimeBase = 30.0f;
// A player still before the first repayment is too new to be sent elsewhere.
constexpr unsigned kNewAppMinimumProgress = 2;

} // namespace

float CFloorRules::getFeverTimeMax() const {
    return kFeverTimeBase + static_cast<float>(mRules.getUser()->getBonusFeverTime());
}

CFloorRules::nFeverStep CFloorRules::advanceFever(float dt) {
    CSavedataShop* shop = mRules.editShop();
    if (shop->getFeverTime() > 0) {
        shop->subFeverTime(dt);
        if (shop->getFeverTime() > 0) return kFeverRunning;
        shop->setFeverTime(0);
        // Points left full here would start another rush on the next call.
        shop->setFeverPoint(0);
        return kFeverEnded;
    }
    if (shop->getFeverPoint() < kFeverPointsToStart) return kFeverIdle;
    // The points stay full until the rush ends, so the gauge reads full throughout.
    shop->setFeverTime(getFeverTimeMax());
    // Counted at the start, once per rush, whether the points were earned or bought.
    mRules.editLog()->addFeverCount(1);
    return kFeverStarted;
}

nPurchaseResult CFloorRules::canAdvertise() const {
    // Full points are a rush bought and about to start in the shop's next frame: a second gem
    // would buy nothing.
    if (mRules.getShop()->getFeverTime() > 0.0f || mRules.getShop()->getFeverPoint() >= kFeverPointsToStart) {
        return nPurchaseResult::kFeverRunning;
    }
    // Tested after the rush, so a player without gems during a rush is told of the rush.
    if (mRules.getUser()->getGem() < kAdvertiseGems) return nPurchaseResult::kNotEnoughGems;
    return nPurchaseResult::kDone;
}

nPurchaseResult CFloorRules::advertise() {
    const nPurchaseResult result = canAdvertise();
    if (result != nPurchaseResult::kDone) return result;
    // Only the points are set; the next advanceFever call gives the rush its time and logs it.
    mRules.editShop()->setFeverPoint(kFeverPointsToStart);
    mRules.editUser()->subGem(kAdvertiseGems);
    mRules.settings().grantHeldGift();
    return nPurchaseResult::kDone;
}

// The order of the checks is the priority, with at most one prompt per call. A flag is set only
// when its own check is reached, so a player shown the sequel now can still get the new app prompt
// at the next opening.
CFloorRules::nStoryPrompt CFloorRules::takeStoryPrompt() {
    if (mRules.story().beginFirstStory()) return kPromptFirstStory;
    CSavedataUser* user = mRules.editUser();
    const unsigned progress = user->getStoryProgress();
    if (progress == CStoryRules::finishedProgress() && !user->getJumpConfirmed()) {
        user->setJumpConfirmed(true);
        return user->getReviewConfirmed() ? kPromptSequelReviewed : kPromptSequel;
    }
    if (user->getNewAppConfirmed()) return kPromptNone;
    // Asked once only: a player too new now is never asked later either.
    user->setNewAppConfirmed(true);
    // Progress 1 gives no prompt, progress 2 does; the flag is set in both cases.
    return progress < kNewAppMinimumProgress ? kPromptNone : kPromptNewApp;
}

unsigned CFloorRules::settleFloorPool() {
    const unsigned pool = mRules.getShop()->getPoolMoney();
    if (pool <= kFloorPoolShown) return pool;
    // A pool of 80000 sends 30000 to the purse and returns 50000; a pool of exactly 50000 moves
    // nothing.
    mRules.sales().transferPoolingMoney(pool - kFloorPoolShown);
    return kFloorPoolShown;
}

CFloorRules::Arrival CFloorRules::chooseVisitor() {
    // Shelves count from 1, which leaves 0 free to mean passing by. The draw covers empty shelves
    // too, so the more of them there are, the more visitors only pass.
    const unsigned shelf = CRandom::makeRandom(1, mRules.getShop()->getShelfLevel());
    const unsigned itemID = mRules.getShop()->getItem(shelf);
    if (itemID != 0) return chooseBuyer(shelf, itemID);
    return {choosePasserBy(), 0};
}

CFloorRules::Arrival CFloorRules::chooseBuyer(unsigned shelf, unsigned itemID) {
    // The visit is counted before any customer is looked up, so it counts even when nobody fits. A
    // royal ignores the drawn shelf and item, and the turn is spent even if the table has no
    // royals.
    if (takeVisitorTurn()) {
        const CDatabaseChara::Rows royals = DatabaseChara()->dataWithCategory(CCharaData::kRoyalCategory, "");
        if (royals.empty()) return {nullptr, kRoyalTargetShelf};
        // With 4 royals a draw of 0.6 gives 2.4, so index 2; the cap keeps a draw of 1 inside the
        // list.
        const auto pick = std::min(static_cast<size_t>(CRandom::makeRandom() * static_cast<float>(royals.size())), royals.size() - 1);
        return {royals[pick].get(), kRoyalTargetShelf};
    }
    const CItemData* item = DatabaseItem()->rowWithID(itemID);
    if (!item) return {nullptr, shelf};
    const CDatabaseChara::Rows buyers = DatabaseChara()->dataWithCategory(item->category1, item->category2);
    // The shelf is returned without a character, so the caller has to test chara before using the
    // arrival.
    if (buyers.empty()) return {nullptr, shelf};
    const unsigned pick = CRandom::makeRandom(0, static_cast<unsigned>(buyers.size()) - 1);
    return {buyers[pick].get(), shelf};
}

CCharaData* CFloorRules::choosePasserBy() {
    const auto& rows = DatabaseChara()->allData();
    // Guards the loop below, which could never end if everyone were royal. all_of is also true for
    // an empty table, so size - 1 cannot wrap there.
    if (std::all_of(rows.begin(), rows.end(), [](const auto& chara) { return chara->isRoyal(); })) return nullptr;
    while (true) {
        // Royals are drawn again rather than replaced by a neighbour, which would favour the
        // characters next to them in the table.
        CCharaData* chara = DatabaseChara()->dataWithIndex(CRandom::makeRandom(0, static_cast<unsigned>(rows.size()) - 1));
        if (chara && !chara->isRoyal()) return chara;
    }
}

bool CFloorRules::takeVisitorTurn() {
    CSavedataShop* shop = mRules.editShop();
    shop->addBonusCharacterPoint(1);
    // With 79 points stored, this visitor makes 80, is the royal one and sets the count back to 0.
    if (shop->getBonusCharacterPoint() < kRoyalVisitorPoints) return false;
    shop->setBonusCharacterPoint(0);
    return true;
}

void CFloorRules::countVisitorCall() { mRules.editLog()->addCallCount(1); }

void CFloorRules::cancelAutoSells() {
    mRules.editShop()->setAutoSellsStartTime(0);
    mRules.editShop()->setAutoSellsFinishTime(0);
}

void CFloorRules::postponeAutoSells(unsigned seconds) {
    CSavedataShop* shop = mRules.editShop();
    // Adding seconds to a start of 0 would turn no pending sales into pending ones.
    if (shop->getAutoSellsStartTime() == 0) return;
    shop->setAutoSellsStartTime(shop->getAutoSellsStartTime() + seconds);
    // Both ends move by the same amount, so the sales keep their length.
    shop->setAutoSellsFinishTime(shop->getAutoSellsFinishTime() + seconds);
}

#include "rules/CShopRules.h"

#include "rules/CSavedataUtility.h"

namespace {

constexpr unsigned kStoryFinished = 7;
// A player still before the first repayment is too new to be sent elsewhere.
constexpr unsigned kNewAppMinimumProgress = 2;

} // namespace

CShopRules::nFeverStep CShopRules::advanceFever(float dt) {
    CSavedataShop* shop = SaveShop();
    if (shop->getFeverTime() > 0) {
        shop->subFeverTime(dt);
        if (shop->getFeverTime() > 0) return kFeverRunning;
        shop->setFeverTime(0);
        shop->setFeverPoint(0);
        return kFeverEnded;
    }
    if (shop->getFeverPoint() < kFeverPointsToStart) return kFeverIdle;
    // The points stay full until the rush ends, so the gauge reads full throughout.
    shop->setFeverTime(Savedata()->getFeverTimeMax());
    SaveLog()->addFeverCount(1);
    return kFeverStarted;
}

CShopRules::nStoryPrompt CShopRules::takeStoryPrompt() {
    if (Savedata()->beginFirstStory()) return kPromptFirstStory;
    CSavedataUser* user = SaveUser();
    const unsigned progress = user->getStoryProgress();
    if (progress == kStoryFinished && !user->getJumpConfirmed()) {
        user->setJumpConfirmed(true);
        return user->getReviewConfirmed() ? kPromptSequelReviewed : kPromptSequel;
    }
    if (user->getNewAppConfirmed()) return kPromptNone;
    // Asked once only: a player too new now is never asked later either.
    user->setNewAppConfirmed(true);
    return progress < kNewAppMinimumProgress ? kPromptNone : kPromptNewApp;
}

unsigned CShopRules::settleFloorPool() {
    const unsigned pool = SaveShop()->getPoolMoney();
    if (pool <= kFloorPoolShown) return pool;
    Savedata()->transferPoolingMoney(pool - kFloorPoolShown);
    return kFloorPoolShown;
}

bool CShopRules::takeVisitorTurn() {
    CSavedataShop* shop = SaveShop();
    shop->addBonusCharacterPoint(1);
    if (shop->getBonusCharacterPoint() < kRoyalVisitorPoints) return false;
    shop->setBonusCharacterPoint(0);
    return true;
}

void CShopRules::countVisitorCall() { SaveLog()->addCallCount(1); }

void CShopRules::markMissionsSeen() { SaveToday()->setMissionNew(false); }

void CShopRules::cancelAutoSells() {
    SaveShop()->setAutoSellsStartTime(0);
    SaveShop()->setAutoSellsFinishTime(0);
}

#include "shop/CVisitorSelector.h"

#include <algorithm>
#include <iterator>

#include "data/CDatabase.h"
#include "frame/CRandom.h"
#include "rules/CSavedataUtility.h"
#include "rules/CFloorRules.h"
#include "shop/CShopScene.h"
#include "shop/CVisitor.h"

namespace {

constexpr unsigned kRoyalCount = std::size(CVisitor::kRoyalIDs);

bool isRoyal(const CCharaData* chara) {
    return std::find(std::begin(CVisitor::kRoyalIDs), std::end(CVisitor::kRoyalIDs), chara->id) !=
           std::end(CVisitor::kRoyalIDs);
}

} // namespace

CVisitorSelector* CVisitorSelector::create() {
    auto* selector = new CVisitorSelector();
    selector->autorelease();
    return selector;
}

void CVisitorSelector::setup() {
    mTimer = CTimer();
    if (SaveShop()->getFeverTime() > 0) {
        mTimer.duration = kFeverInterval;
    } else {
        const float interval = kBaseInterval - kIntervalPerGrowLevel * SaveShop()->getGrowLevel();
        mTimer.duration = std::max(interval, kShortestInterval);
    }
    mTimer.update(mTimer.duration / 2);
}

void CVisitorSelector::update(float dt) {
    // The frame that ends an interval carries its overshoot into the next: visitors come at the
    // interval's pace, not at whole frames past it (a rush of one a second, not one each 61 frames).
    if (!mTimer.lap(dt)) return;
    const unsigned shelf = CRandom::makeRandom(1, SaveShop()->getShelfLevel());
    const unsigned itemID = SaveShop()->getItem(shelf);
    unsigned target = 0;
    CCharaData* chara = nullptr;
    if (itemID != 0) {
        target = shelf;
        chara = selectBuyer(itemID, target);
    } else {
        chara = selectPasserBy();
    }
    if (chara && mpScene) mpScene->onVisitorArrived(chara, target);
}

CCharaData* CVisitorSelector::selectBuyer(unsigned itemID, unsigned& shelf) const {
    if (Savedata()->floor().takeVisitorTurn()) {
        shelf = kRoyalTargetShelf;
        const unsigned pick = CRandom::makeRandom() < 0.5f ? 0 : 1;
        return DatabaseChara()->dataWithID(CVisitor::kRoyalIDs[pick]);
    }
    const CItemData* item = DatabaseItem()->rowWithID(itemID);
    if (!item) return nullptr;
    const auto buyers = DatabaseChara()->dataWithCategory(item->category1, item->category2);
    if (buyers.empty()) return nullptr;
    const unsigned pick = CRandom::makeRandom(0, static_cast<unsigned>(buyers.size()) - 1);
    return buyers[pick].get();
}

CCharaData* CVisitorSelector::selectPasserBy() {
    const unsigned count = DatabaseChara()->numData();
    if (count <= kRoyalCount) return nullptr;
    while (true) {
        CCharaData* chara = DatabaseChara()->dataWithIndex(CRandom::makeRandom(0, count - 1));
        if (chara && !isRoyal(chara)) return chara;
    }
}

#include "shop/CVisitorSelector.h"

#include <algorithm>

#include "rules/CFloorRules.h"
#include "rules/CSavedataUtility.h"
#include "shop/CShopFloorDelegate.h"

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
        // Growth level 10 gives 4.0 - 0.5 = 3.5 seconds; from level 40 on, the shortest interval
        // of 2.0 applies.
        const float interval = kBaseInterval - kIntervalPerGrowLevel * SaveShop()->getGrowLevel();
        mTimer.duration = std::max(interval, kShortestInterval);
    }
    mTimer.update(mTimer.duration / 2);
}

void CVisitorSelector::update(float dt) {
    // The frame that ends an interval carries its overshoot into the next: visitors come at the
    // interval's pace, not at whole frames past it (a rush of one a second, not one each 61 frames).
    if (!mTimer.lap(dt)) return;
    const CFloorRules::Arrival arrival = Savedata()->floor().chooseVisitor();
    if (arrival.chara && mpDelegate) mpDelegate->onVisitorArrived(arrival.chara, arrival.shelf);
}

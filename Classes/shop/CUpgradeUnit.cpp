/*
 * Makes autoreleased offers; a caller that keeps one must hold its own reference.
 */
#include "shop/CUpgradeUnit.h"

#include "rules/CSalesRules.h"

CUpgradeUnit* CUpgradeUnit::create(CSalesRules::nUpgrade kind, unsigned price) {
    auto* unit = static_cast<CUpgradeUnit*>((new CUpgradeUnit())->autorelease());
    unit->mKind = kind;
    unit->mPrice = price;
    return unit;
}

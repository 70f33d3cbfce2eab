/*
 * Bundles an upgrade's kind and price into an autoreleased object, fixed once created.
 */
#include "shop/CUpgradeUnit.h"

CUpgradeUnit* CUpgradeUnit::create(CShopPurchases::nUpgrade kind, unsigned price) {
    auto* unit = static_cast<CUpgradeUnit*>((new CUpgradeUnit())->autorelease());
    unit->mKind = kind;
    unit->mPrice = price;
    return unit;
}

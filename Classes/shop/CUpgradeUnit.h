// One improvement the upgrade window offers: what it is and what its next step costs.
#pragma once

#include "engine/base/Ref.h"
#include "rules/CShopPurchases.h"

class CUpgradeUnit final : public engine::Ref {
public:
    static CUpgradeUnit* create(CShopPurchases::nUpgrade kind, unsigned price);

    CShopPurchases::nUpgrade getKind() const { return mKind; }
    unsigned getPrice() const { return mPrice; }

    CUpgradeUnit() = default;

private:
    CShopPurchases::nUpgrade mKind = CShopPurchases::kUpgradeShelfCount;
    unsigned mPrice = 0;
};

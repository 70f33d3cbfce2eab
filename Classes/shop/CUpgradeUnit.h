// One improvement the upgrade window offers: what it is and what its next step costs.
#pragma once

#include "engine/base/Ref.h"
#include "rules/CSalesRules.h"

class CUpgradeUnit final : public engine::Ref {
public:
    static CUpgradeUnit* create(CSalesRules::nUpgrade kind, unsigned price);

    CSalesRules::nUpgrade getKind() const { return mKind; }
    unsigned getPrice() const { return mPrice; }

    CUpgradeUnit() = default;

private:
    CSalesRules::nUpgrade mKind = CSalesRules::kUpgradeShelfCount;
    unsigned mPrice = 0;
};

// A row of the upgrade window: the hammer, the improvement's name and what it does, and its price
// at the right.
#pragma once

#include "widgets/CShopTableViewCell.h"

class CUpgradeCell final : public CShopTableViewCell {
public:
    static CUpgradeCell* create();
    bool init() override;

    void setPrice(unsigned price);
    engine::LabelTTF* getPriceLabel() const { return mpPrice; }

    CUpgradeCell() = default;

private:
    engine::LabelTTF* mpPrice = nullptr;
};

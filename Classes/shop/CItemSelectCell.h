// A row of the item selection: the item's picture, name, price and popularity, how many units are
// free to put on the shelf, and how far its sales bonus is.
#pragma once

#include "widgets/CShopTableViewCell.h"

class CItemSelectCell final : public CShopTableViewCell {
public:
    static CItemSelectCell* create();
    bool init() override;

    void setStock(unsigned stock);
    void setBonus(unsigned sold, unsigned norm);

    engine::LabelTTF* getStockLabel() const { return mpStock; }
    engine::LabelTTF* getBonusLabel() const { return mpBonus; }

    CItemSelectCell() = default;

private:
    engine::LabelTTF* mpStock = nullptr;
    engine::LabelTTF* mpBonus = nullptr;
};

// A row of the dungeon list: the dungeon's picture and name, the stamina it costs and, while the
// stamina does not cover that cost yet, the time until it will.
#pragma once

#include "widgets/CShopTableViewCell.h"

class CSpriteFontLabel;

class CQuestListCell : public CShopTableViewCell {
public:
    static CQuestListCell* create();
    bool init() override;

    void setCost(unsigned cost);
    // 0 hides the time.
    void setSecond(unsigned seconds);

    CSpriteFontLabel* getCostLabel() const { return mpCostLabel; }
    CSpriteFontLabel* getTimeLabel() const { return mpTimeLabel; }

    CQuestListCell() = default;

private:
    CSpriteFontLabel* mpCostLabel = nullptr;
    CSpriteFontLabel* mpTimeLabel = nullptr;
};

// The read-out at the top of the quest tab: money (with the wages about to be paid), stamina (less
// the dungeon's cost while a party is formed) with the time until it is full, and gems. It also
// holds the two charges that departure takes.
#pragma once

#include "engine/core/Node.h"

class CSpriteFontLabel;

class CQuestStatusView : public engine::Node {
public:
    static CQuestStatusView* create();
    bool init() override;

    void updateMoney();
    void updateStamina();
    void updateGem();
    void updateAll();
    void setStaminaTimeVisible(bool visible);

    void setWageTotal(unsigned wage) { mWageTotal = wage; }
    unsigned getWageTotal() const { return mWageTotal; }
    void setStaminaCost(unsigned cost) { mStaminaCost = cost; }
    unsigned getStaminaCost() const { return mStaminaCost; }

    CSpriteFontLabel* getMoneyLabel() const { return mpMoneyLabel; }
    CSpriteFontLabel* getStaminaLabel() const { return mpStaminaLabel; }
    CSpriteFontLabel* getTimeLabel() const { return mpTimeLabel; }
    CSpriteFontLabel* getGemLabel() const { return mpGemLabel; }
    CSpriteFontLabel* getWageLabel() const { return mpWageLabel; }

    CQuestStatusView() = default;

private:
    CSpriteFontLabel* mpMoneyLabel = nullptr;
    CSpriteFontLabel* mpStaminaLabel = nullptr;
    CSpriteFontLabel* mpTimeLabel = nullptr;
    CSpriteFontLabel* mpGemLabel = nullptr;
    CSpriteFontLabel* mpWageLabel = nullptr;
    unsigned mWageTotal = 0;
    unsigned mStaminaCost = 0;
};

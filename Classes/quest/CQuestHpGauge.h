// An HP gauge of an expedition: the bar with "HP/max" over it and the attack beside a sword. The
// party's and the dungeon's stand face to face; the losing side's is knocked away at the end.
#pragma once

#include "engine/core/Node.h"

class CProgressBar;
class CSpriteFontLabel;

class CQuestHpGauge : public engine::Node {
public:
    static constexpr float kCrushSeconds = 0.3f;

    static CQuestHpGauge* create();
    bool init() override;

    void setHp(unsigned hp);
    void setHpMax(unsigned hpMax);
    void setAttack(unsigned attack);
    // A dungeon never cleared keeps its strength secret, though its bar still shrinks.
    void setHpHidden(bool hidden);
    // Empty, visible and upright again.
    void reset();
    // Flies off towards its own side of the screen and fades out.
    void crush();

    unsigned getHp() const { return mHp; }
    unsigned getHpMax() const { return mHpMax; }
    unsigned getAttack() const { return mAttack; }
    CProgressBar* getBar() const { return mpBar; }
    CSpriteFontLabel* getAttackLabel() const { return mpAttackLabel; }

    CQuestHpGauge() = default;

private:
    void refresh();

    CProgressBar* mpBar = nullptr;
    CSpriteFontLabel* mpAttackLabel = nullptr;
    unsigned mHp = 0;
    unsigned mHpMax = 0;
    unsigned mAttack = 0;
    bool mHpHidden = false;
};

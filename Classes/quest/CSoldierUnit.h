// One hired mercenary: its own copy of the table row (with the wage and attack of this hire), its
// figure and its HP. A unit that is let go takes its figure off the stage with it, unless the figure
// already left on its own (a mercenary that ran away walks off by itself).
#pragma once

#include "data/CSoldierData.h"
#include "engine/base/Ref.h"

class CCharacter;

class CSoldierUnit final : public engine::Ref {
public:
    // Null when the row is null or its figure cannot be made.
    static CSoldierUnit* create(const CSoldierData* row);
    ~CSoldierUnit() override;

    CSoldierData* getData() const { return mpData.get(); }
    CCharacter* getCharacter() const { return mpCharacter.get(); }
    unsigned getCurrentHp() const { return mCurrentHp; }
    void setCurrentHp(unsigned hp) { mCurrentHp = hp; }
    void setRemoveWithUnit(bool remove) { mRemoveWithUnit = remove; }

private:
    CSoldierUnit() = default;

    engine::RefPtr<CSoldierData> mpData;
    engine::RefPtr<CCharacter> mpCharacter;
    bool mRemoveWithUnit = true;
    unsigned mCurrentHp = 0;
};

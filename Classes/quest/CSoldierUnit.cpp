/*
 * Makes a unit with the row's full HP and its own reference to the figure, which the destructor
 * takes off the stage unless told otherwise.
 */
#include "quest/CSoldierUnit.h"

#include "widgets/CCharacter.h"
#include "widgets/CCharacterFactory.h"

CSoldierUnit* CSoldierUnit::create(const CSoldierData* row) {
    if (!row) return nullptr;
    CCharacter* character = CCharacterFactory::sharedInstance()->characterWithNo(row->charaNo);
    if (!character) return nullptr;
    auto* unit = new CSoldierUnit();
    // A copy, so that this hire's wage or attack can change without touching the shared row.
    unit->mpData = engine::RefPtr<CSoldierData>(row->copy());
    unit->mpCharacter = engine::RefPtr<CCharacter>(character);
    unit->mCurrentHp = row->hp;
    return static_cast<CSoldierUnit*>(unit->autorelease());
}

CSoldierUnit::~CSoldierUnit() {
    if (mRemoveWithUnit && mpCharacter) mpCharacter->removeFromParent();
}

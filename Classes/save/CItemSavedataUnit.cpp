/*
 * Creates, copies, saves and loads one item's record, whose fields share a JSON object with other
 * items and are told apart by index. The id is not written, so whoever loads a unit must create it
 * with the right id first.
 */
#include "save/CItemSavedataUnit.h"

#include "save/CSavedataBase.h"

CItemSavedataUnit* CItemSavedataUnit::create(unsigned id) {
    auto* unit = new CItemSavedataUnit(id, Values{});
    unit->autorelease();
    return unit;
}

// The copy has its own values, so later changes to either unit leave the other alone. The source
// must not be null.
CItemSavedataUnit* CItemSavedataUnit::create(const CItemSavedataUnit* unit) {
    auto* copy = new CItemSavedataUnit(unit->mID, unit->mValues);
    copy->autorelease();
    return copy;
}

void CItemSavedataUnit::save(nlohmann::json& object, unsigned index) const {
    CSavedataBase::saveBoolIndex(object, mValues.visible, "visible", index);
    CSavedataBase::saveUintIndex(object, mValues.stock, "stock", index);
    CSavedataBase::saveUintIndex(object, mValues.sell, "sell", index);
    CSavedataBase::saveBoolIndex(object, mValues.bonus, "bonus", index);
    CSavedataBase::saveBoolIndex(object, mValues.isNew, "new", index);
    CSavedataBase::saveUintIndex(object, mValues.time, "time", index);
}

// Keys and value kinds must match save() one for one, including "new" for isNew.
void CItemSavedataUnit::load(const nlohmann::json& object, unsigned index) {
    CSavedataBase::loadBoolIndex(object, &mValues.visible, "visible", index);
    CSavedataBase::loadUintIndex(object, &mValues.stock, "stock", index);
    CSavedataBase::loadUintIndex(object, &mValues.sell, "sell", index);
    CSavedataBase::loadBoolIndex(object, &mValues.bonus, "bonus", index);
    CSavedataBase::loadBoolIndex(object, &mValues.isNew, "new", index);
    CSavedataBase::loadUintIndex(object, &mValues.time, "time", index);
}

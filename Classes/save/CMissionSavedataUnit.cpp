/*
 * Creates autoreleased mission units and moves their three numbers in and out of a JSON object
 * that several units can share. The index keeps them apart there: index 1 uses the keys itemid_1,
 * current_1 and norm_1.
 */
#include "save/CMissionSavedataUnit.h"

#include "save/CSavedataBase.h"

CMissionSavedataUnit* CMissionSavedataUnit::create(unsigned id) {
    auto* unit = new CMissionSavedataUnit(id, Values{});
    unit->autorelease();
    return unit;
}

CMissionSavedataUnit* CMissionSavedataUnit::create(const CMissionSavedataUnit* unit) {
    auto* copy = new CMissionSavedataUnit(unit->mID, unit->mValues);
    copy->autorelease();
    return copy;
}

void CMissionSavedataUnit::save(nlohmann::json& object, unsigned index) const {
    CSavedataBase::saveUintIndex(object, mValues.item, "itemid", index);
    CSavedataBase::saveUintIndex(object, mValues.current, "current", index);
    CSavedataBase::saveUintIndex(object, mValues.norm, "norm", index);
}

// The id is not among the stored keys, so it stays as create() set it; a missing key leaves its
// number unchanged.
void CMissionSavedataUnit::load(const nlohmann::json& object, unsigned index) {
    CSavedataBase::loadUintIndex(object, &mValues.item, "itemid", index);
    CSavedataBase::loadUintIndex(object, &mValues.current, "current", index);
    CSavedataBase::loadUintIndex(object, &mValues.norm, "norm", index);
}

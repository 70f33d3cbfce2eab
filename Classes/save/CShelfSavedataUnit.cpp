/*
 * Writes one shelf as three numbers in a shared save object and reads them back. The id is not
 * written: the index passed in ties the fields to a shelf, so save and load must be given the same
 * one.
 */
#include "save/CShelfSavedataUnit.h"

#include "save/CSavedataBase.h"

CShelfSavedataUnit* CShelfSavedataUnit::create(unsigned id) {
    auto* unit = new CShelfSavedataUnit(id, Values{});
    unit->autorelease();
    return unit;
}

CShelfSavedataUnit* CShelfSavedataUnit::create(const CShelfSavedataUnit* unit) {
    // Values are copied by value, so changing the copy leaves the source shelf as it was.
    auto* copy = new CShelfSavedataUnit(unit->mID, unit->mValues);
    copy->autorelease();
    return copy;
}

void CShelfSavedataUnit::save(nlohmann::json& object, unsigned index) const {
    CSavedataBase::saveUintIndex(object, mValues.item, "item", index);
    CSavedataBase::saveUintIndex(object, mValues.stock, "stock", index);
    CSavedataBase::saveUintIndex(object, mValues.count, "count", index);
}

void CShelfSavedataUnit::load(const nlohmann::json& object, unsigned index) {
    CSavedataBase::loadUintIndex(object, &mValues.item, "item", index);
    CSavedataBase::loadUintIndex(object, &mValues.stock, "stock", index);
    CSavedataBase::loadUintIndex(object, &mValues.count, "count", index);
}

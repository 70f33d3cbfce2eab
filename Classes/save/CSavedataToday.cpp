/*
 * Gives access to the daily missions by id and saves and loads the day's record. Reads of an
 * unknown id give 0 or false and writes to it do nothing, so callers need no range check. Unlike
 * the shop's shelves, missions have no ceiling, so loading needs no second pass over them.
 */
#include "save/CSavedataToday.h"

CSavedataToday* CSavedataToday::create() {
    auto* record = new CSavedataToday();
    record->autorelease();
    return record;
}

unsigned CSavedataToday::getMissionItem(unsigned id) const {
    const auto* mission = _unitWithID(id);
    return mission ? mission->getItem() : 0;
}

void CSavedataToday::setMissionItem(unsigned id, unsigned item) {
    if (auto* mission = mMissions.find(id)) mission->setItem(item);
}

unsigned CSavedataToday::getMissionCurrent(unsigned id) const {
    const auto* mission = _unitWithID(id);
    return mission ? mission->getCurrent() : 0;
}

void CSavedataToday::setMissionCurrent(unsigned id, unsigned current) {
    if (auto* mission = mMissions.find(id)) mission->setCurrent(current);
}

void CSavedataToday::addMissionCurrent(unsigned id, unsigned amount) {
    // The sum stops at the largest unsigned value instead of wrapping, so a huge amount cannot
    // turn progress back to a small number.
    setMissionCurrent(id, TClampedValue<unsigned>::sum(getMissionCurrent(id), amount));
}

unsigned CSavedataToday::getMissionNorm(unsigned id) const {
    const auto* mission = _unitWithID(id);
    return mission ? mission->getNorm() : 0;
}

void CSavedataToday::setMissionNorm(unsigned id, unsigned norm) {
    if (auto* mission = mMissions.find(id)) mission->setNorm(norm);
}

bool CSavedataToday::getMissionCleared(unsigned id) const {
    const auto* mission = _unitWithID(id);
    return mission && mission->isCleared();
}

// Worked out anew from the missions at each call; it neither reads nor sets mMissionFinished,
// which is a separate saved flag.
bool CSavedataToday::getMissionCleared() const {
    for (unsigned id = 1; id <= kMissionCount; ++id) {
        if (!getMissionCleared(id)) return false;
    }
    return true;
}

void CSavedataToday::_doSave(nlohmann::json& object) const {
    saveUint(object, mTodaySells.get(), "sells");
    saveBool(object, mMissionNew, "new");
    // The key differs from the field name; _doLoad has to use the same one.
    saveBool(object, mMissionFinished, "bonus");
    mMissions.save(object);
}

void CSavedataToday::_doLoad(const nlohmann::json& object) {
    loadUint(object, &mTodaySells, "sells");
    loadBool(object, &mMissionNew, "new");
    loadBool(object, &mMissionFinished, "bonus");
    mMissions.load(object);
}

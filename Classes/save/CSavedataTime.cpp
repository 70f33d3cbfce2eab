/*
 * Stores day numbers and times as plain values and the heal countdown with a ceiling, writing and
 * reading them under matching keys.
 */
#include "save/CSavedataTime.h"

#include "frame/CDate.h"

CSavedataTime* CSavedataTime::create() {
    auto* record = new CSavedataTime();
    record->autorelease();
    return record;
}

// The field has no default in the class, so it must get its value here.
CSavedataTime::CSavedataTime() : mStartDay(CDate::dayCountFrom1970()) {}

void CSavedataTime::_doSave(nlohmann::json& object) const {
    saveUint(object, mStartDay, "start");
    saveUint(object, mPlayDay, "play");
    saveUint(object, mLastUpdateTime, "update");
    saveUint(object, mHealTime.get(), "heal");
}

void CSavedataTime::_doLoad(const nlohmann::json& object) {
    loadUint(object, &mStartDay, "start");
    loadUint(object, &mPlayDay, "play");
    loadUint(object, &mLastUpdateTime, "update");
    loadUint(object, &mHealTime, "heal");
}

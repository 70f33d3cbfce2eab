/*
 * Creates the statistics record and moves its counters to and from JSON by pairing each array
 * position with the key at the same position.
 */
#include "save/CSavedataLog.h"

namespace {

// Keys in the order of the counters.
constexpr const char* kCounterKeys[] = {
    "sells", "sellcount", "visitor", "call", "fever", "quest",
    "mission", "soldiercount", "soldiercost", "advisersell", "advisermoney",
};

} // namespace

CSavedataLog* CSavedataLog::create() {
    auto* record = new CSavedataLog();
    record->autorelease();
    return record;
}

CSavedataLog::CSavedataLog() {
    // This compares the lengths only, so a new counter and its key must also be put at the same
    // position by hand.
    static_assert(std::size(kCounterKeys) == kCounterCount);
    mCounters.fill(TClampedValue<unsigned>{0, kCounterLimit});
}

void CSavedataLog::_doSave(nlohmann::json& object) const {
    for (unsigned i = 0; i < kCounterCount; ++i) saveUint(object, mCounters[i].get(), kCounterKeys[i]);
}

void CSavedataLog::_doLoad(const nlohmann::json& object) {
    for (unsigned i = 0; i < kCounterCount; ++i) loadUint(object, &mCounters[i], kCounterKeys[i]);
}

// The calendar of play: the day of the very first start, the current play day, when elapsed time
// was last applied and the countdown to the next stamina point.
#pragma once

#include "save/CSavedataBase.h"
#include "save/TClampedValue.h"

class CSavedataTime : public CSavedataBase {
public:
    static constexpr unsigned kHealTimeLimit = 14400;

    // The start day is today's local day number; a loaded file replaces it.
    static CSavedataTime* create();

    const char* getFilename() const override { return "time.dat"; }

    unsigned getStartDay() const { return mStartDay; }
    void setStartDay(unsigned day) { mStartDay = day; }
    unsigned getPlayDay() const { return mPlayDay; }
    void setPlayDay(unsigned day) { mPlayDay = day; }
    unsigned getLastUpdateTime() const { return mLastUpdateTime; }
    void setLastUpdateTime(unsigned time) { mLastUpdateTime = time; }
    unsigned getHealTime() const { return mHealTime.get(); }
    void setHealTime(unsigned value) { mHealTime.set(value); }
    void addHealTime(unsigned amount) { mHealTime.add(amount); }

protected:
    CSavedataTime();

    void _doSave(nlohmann::json& object) const override;
    void _doLoad(const nlohmann::json& object) override;

private:
    unsigned mStartDay;
    unsigned mPlayDay = 0;
    unsigned mLastUpdateTime = 0;
    TClampedValue<unsigned> mHealTime{0, kHealTimeLimit};
};

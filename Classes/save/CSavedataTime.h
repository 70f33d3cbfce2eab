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

    virtual unsigned getStartDay() const { return mStartDay; }
    virtual void setStartDay(unsigned day) { mStartDay = day; }
    virtual unsigned getPlayDay() const { return mPlayDay; }
    virtual void setPlayDay(unsigned day) { mPlayDay = day; }
    virtual unsigned getLastUpdateTime() const { return mLastUpdateTime; }
    virtual void setLastUpdateTime(unsigned time) { mLastUpdateTime = time; }
    virtual unsigned getHealTime() const { return mHealTime.get(); }
    virtual void setHealTime(unsigned value) { mHealTime.set(value); }
    virtual void addHealTime(unsigned amount) { mHealTime.add(amount); }
    virtual void subHealTime(unsigned amount) { mHealTime.sub(amount); }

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

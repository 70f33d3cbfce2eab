// Today: the sales of the day, the three daily missions, the poster's badge and whether today's
// reward has been received.
#pragma once

#include "save/CMissionSavedataUnit.h"
#include "save/CSavedataBase.h"
#include "save/TClampedValue.h"
#include "save/TSavedataUnitList.h"

class CSavedataToday : public CSavedataBase {
public:
    static constexpr unsigned kMissionCount = 3;
    static constexpr unsigned kTodaySellsLimit = 99999999;

    static CSavedataToday* create();

    const char* getFilename() const override { return "today.dat"; }

    unsigned getTodaySells() const { return mTodaySells.get(); }
    void setTodaySells(unsigned value) { mTodaySells.set(value); }
    void addTodaySells(unsigned amount) { mTodaySells.add(amount); }
    bool getMissionNew() const { return mMissionNew; }
    void setMissionNew(bool isNew) { mMissionNew = isNew; }
    bool getMissionFinished() const { return mMissionFinished; }
    void setMissionFinished(bool finished) { mMissionFinished = finished; }

    // A copy (autoreleased) and the stored mission itself; null outside 1 to 3.
    CMissionSavedataUnit* unitWithID(unsigned id) const { return mMissions.copy(id); }
    const CMissionSavedataUnit* _unitWithID(unsigned id) const { return mMissions.find(id); }

    // By mission id 1 to 3; other ids read 0 and store nothing. No maximum.
    unsigned getMissionItem(unsigned id) const;
    void setMissionItem(unsigned id, unsigned item);
    unsigned getMissionCurrent(unsigned id) const;
    void setMissionCurrent(unsigned id, unsigned current);
    void addMissionCurrent(unsigned id, unsigned amount);
    unsigned getMissionNorm(unsigned id) const;
    void setMissionNorm(unsigned id, unsigned norm);
    // Current at least norm; false for an id outside 1 to 3.
    bool getMissionCleared(unsigned id) const;
    // All three cleared (also three empty missions).
    bool getMissionCleared() const;

protected:
    CSavedataToday() : mMissions(kMissionCount) {}

    void _doSave(nlohmann::json& object) const override;
    void _doLoad(const nlohmann::json& object) override;

private:
    TClampedValue<unsigned> mTodaySells{0, kTodaySellsLimit};
    bool mMissionNew = false;
    bool mMissionFinished = false;
    TSavedataUnitList<CMissionSavedataUnit> mMissions;
};

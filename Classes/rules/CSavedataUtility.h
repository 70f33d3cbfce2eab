// The whole of the rules: owns the seven records (as CSavedata) and one facet per part of play,
// each in its own header so that a screen includes only the rules it uses:
//
//   sales()     CSalesRules     sales, bonuses, shelves, the butler's stocking, upgrades, away sales
//   missions()  CMissionRules   today's three targets and the poster's reward
//   clock()     CClockRules     elapsed time, the day change, stamina, the notices left to the host
//   settings()  CSettingsRules  the settings switches and the book's "new" marks
//   floor()     CFloorRules     the shop floor: the rush, visitors, the floor pool, the shop's prompts
//   quests()    CQuestRules     expeditions: setting out, the refill, the item draw, a first clear
//   story()     CStoryRules     the shop's name, the story, the repayments and the tutorials
//
// Scenes and windows call these rules and then refresh their views; they never combine record
// changes themselves. Every time comes from CDate (the engine's settable clock) and every draw from
// CRandom, so a test sets both and gets one outcome.
#pragma once

#include <memory>

#include "save/CSavedata.h"

class CSalesRules;
class CMissionRules;
class CClockRules;
class CSettingsRules;
class CFloorRules;
class CQuestRules;
class CStoryRules;

class CSavedataUtility final : public CSavedata {
public:
    // Use Savedata(); public only for the shared owner's maker.
    CSavedataUtility();
    ~CSavedataUtility() override;

    // Loads the records, then raises each stored bonus value to what the earned bonuses and the
    // cleared dungeons add up to, so that a perk once earned can never be missing after a load, and
    // holds the shop's name to what could have been typed.
    bool doLoad() override;

    CSalesRules& sales() { return *mpSales; }
    CMissionRules& missions() { return *mpMissions; }
    CClockRules& clock() { return *mpClock; }
    CSettingsRules& settings() { return *mpSettings; }
    CFloorRules& floor() { return *mpFloor; }
    CQuestRules& quests() { return *mpQuests; }
    CStoryRules& story() { return *mpStory; }

private:
    // The facets change the records.
    friend class CSalesRules;
    friend class CMissionRules;
    friend class CClockRules;
    friend class CSettingsRules;
    friend class CFloorRules;
    friend class CQuestRules;
    friend class CStoryRules;

    std::unique_ptr<CSalesRules> mpSales;
    std::unique_ptr<CMissionRules> mpMissions;
    std::unique_ptr<CClockRules> mpClock;
    std::unique_ptr<CSettingsRules> mpSettings;
    std::unique_ptr<CFloorRules> mpFloor;
    std::unique_ptr<CQuestRules> mpQuests;
    std::unique_ptr<CStoryRules> mpStory;
};

// The shared rule object; the first call of this or any record accessor creates it.
CSavedataUtility* Savedata();

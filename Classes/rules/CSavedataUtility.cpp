/*
 * Installs the maker of the shared rule object, builds its facets over the common records and
 * repairs the records after each successful load.
 */
#include "rules/CSavedataUtility.h"

#include "rules/CClockRules.h"
#include "rules/CFloorRules.h"
#include "rules/CMissionRules.h"
#include "rules/CQuestRules.h"
#include "rules/CSalesRules.h"
#include "rules/CSettingsRules.h"
#include "rules/CStoryRules.h"

namespace {

std::unique_ptr<CSavedata> makeSharedSavedata() { return std::make_unique<CSavedataUtility>(); }

// The record accessors must reach the rule object from their very first call, so its maker is in
// place before main runs.
const bool kMakerInstalled = (CSavedata::setSharedSavedataMaker(&makeSharedSavedata), true);

} // namespace

CSavedataUtility* Savedata() {
    // The cast holds as long as the installed maker builds a CSavedataUtility.
    return static_cast<CSavedataUtility*>(CSavedata::sharedSavedata());
}

// Each facet receives a reference to an object still being built, so its constructor may keep that
// reference but must not reach for other facets.
CSavedataUtility::CSavedataUtility()
    : mpSales(std::make_unique<CSalesRules>(*this)),
      mpMissions(std::make_unique<CMissionRules>(*this)),
      mpClock(std::make_unique<CClockRules>(*this)),
      mpSettings(std::make_unique<CSettingsRules>(*this)),
      mpFloor(std::make_unique<CFloorRules>(*this)),
      mpQuests(std::make_unique<CQuestRules>(*this)),
      mpStory(std::make_unique<CStoryRules>(*this)) {}

// Defined here because the unique_ptr members need the complete facet types to delete them.
CSavedataUtility::~CSavedataUtility() = default;

bool CSavedataUtility::doLoad() {
    if (!CSavedata::doLoad()) return false;
    mpSales->restoreEarnedBonuses();
    mpStory->holdNameToWhatCanBeTyped();
    return true;
}

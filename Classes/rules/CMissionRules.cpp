/*
 * Draws the day's sales targets, counts sales towards them and pays the reward, with the day's
 * state held in the today record. CClockRules calls updateTodayData when the play day advances;
 * advanceMissions then adds sales until allTargetsMet holds, which claimMissionBonus requires
 * before it pays. The badge flag is raised by a new draw and by the completing sale, and lowered
 * by markMissionsSeen.
 */
#include "rules/CMissionRules.h"

#include <vector>

#include "data/CDatabase.h"
#include "frame/CRandom.h"
#include "rules/CSavedataUtility.h"

void CMissionRules::updateTodayData() {
    CSavedataToday* today = mRules.editToday();
    today->setTodaySells(0);
    today->setMissionFinished(false);

    const auto& rows = DatabaseItem()->allData();
    std::vector<const CItemData*> candidates;
    for (const auto& row : rows) {
        // Items above rank 3 are never asked for through this list, even when already found.
        if (mRules.getItem()->getVisible(row->id) && row->rank <= 3) candidates.push_back(row.get());
    }
    // Early in a game too few items are known to choose from, so the first three are asked for.
    if (candidates.size() <= CSavedataToday::kMissionCount) {
        // Exactly three candidates also end up here, and this choice looks at neither visibility
        // nor rank.
        candidates.clear();
        for (unsigned i = 0; i < CSavedataToday::kMissionCount && i < rows.size(); ++i) candidates.push_back(rows[i].get());
    }

    for (unsigned mission = 1; mission <= CSavedataToday::kMissionCount && !candidates.empty(); ++mission) {
        const unsigned k = CRandom::makeRandom(0, static_cast<unsigned>(candidates.size()) - 1);
        const CItemData* row = candidates[k];
        // Removing the drawn item keeps one item from filling two missions of the same day.
        candidates.erase(candidates.begin() + k);
        unsigned norm = row->bonusNorm / 2;
        // A bonusNorm of 15 halves to 7; a rank 3 item is then asked for 5 times, a lower rank 7
        // times.
        if (row->rank == 3 && norm > 5) norm = 5;
        today->setMissionItem(mission, row->id);
        today->setMissionCurrent(mission, 0);
        today->setMissionNorm(mission, norm);
    }
    today->setMissionNew(true);
}

void CMissionRules::advanceMissions(unsigned itemID, unsigned count) {
    CSavedataToday* today = mRules.editToday();
    for (unsigned mission = 1; mission <= CSavedataToday::kMissionCount; ++mission) {
        // Cleared missions are skipped, so later sales of the same item neither count further nor
        // raise the badge again after the player has seen it.
        if (today->getMissionCleared(mission) || today->getMissionItem(mission) != itemID) continue;
        today->addMissionCurrent(mission, count);
        // Only the sale that completes the last open mission raises the poster's badge.
        if (allTargetsMet()) today->setMissionNew(true);
    }
}

void CMissionRules::markMissionsSeen() { mRules.editToday()->setMissionNew(false); }

bool CMissionRules::allTargetsMet() const {
    const CSavedataToday* today = mRules.getToday();
    for (unsigned mission = 1; mission <= CSavedataToday::kMissionCount; ++mission) {
        if (!DatabaseItem()->rowWithID(today->getMissionItem(mission))) return false;
    }
    return today->getMissionCleared();
}

nPurchaseResult CMissionRules::canClaimMissionBonus() const {
    // Asked first, because the targets stay met after the claim and would otherwise allow a second
    // one.
    if (mRules.getToday()->getMissionFinished()) return nPurchaseResult::kAlreadyClaimed;
    if (!allTargetsMet()) return nPurchaseResult::kTargetsNotMet;
    return nPurchaseResult::kDone;
}

nPurchaseResult CMissionRules::claimMissionBonus() {
    const nPurchaseResult result = canClaimMissionBonus();
    if (result != nPurchaseResult::kDone) return result;
    mRules.editUser()->addGem(kMissionBonusGems);
    // This flag is what refuses another claim; updateTodayData clears it on the next play day.
    mRules.editToday()->setMissionFinished(true);
    mRules.editLog()->addMissionCount(1);
    return nPurchaseResult::kDone;
}

// The day's three sales targets and the poster's reward: how the targets are drawn on a new day,
// how sales advance them, the poster's badge and the gem paid once a day for meeting all three.
#pragma once

#include "rules/CPurchaseResult.h"

class CSavedataUtility;

class CMissionRules final {
public:
    static constexpr unsigned kMissionBonusGems = 1;

    explicit CMissionRules(CSavedataUtility& rules) : mRules(rules) {}

    // Draws today's three missions from the items found so far.
    void updateTodayData();
    // Count units of the item were sold.
    void advanceMissions(unsigned itemID, unsigned count);
    // The player has looked at today's missions.
    void markMissionsSeen();

    // All three targets met. A target naming no item of the table (a damaged save) can never be
    // sold, so it is never met, whatever its counts say.
    bool allTargetsMet() const;
    nPurchaseResult canClaimMissionBonus() const;
    // The day's gem for meeting all three targets, once per day; the log counts each one taken.
    nPurchaseResult claimMissionBonus();

private:
    CSavedataUtility& mRules;
};

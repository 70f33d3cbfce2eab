// What the player pays for in the shop's windows: the debt's repayments, the rush bought with a
// gem, the butler stocking every shelf for his fee, the two shelf upgrades and the daily targets'
// gem. Each operation checks, pays and records in one call and says how it went, so a window only
// shows the result and a repeated call can never pay twice for one decision.
//
// The can... checks tell a window beforehand which refusal to show instead of a confirmation; the
// paying call checks again itself.
#pragma once

class CSavedataUtility;

class CShopPurchases final {
public:
    enum nResult {
        kResultDone = 0,
        kResultNotEnoughMoney,
        kResultNotEnoughGems,
        kResultAlreadyRepaid,
        kResultAlreadyClaimed,
        kResultFeverRunning,
        // The daily targets are not all met yet.
        kResultTargetsNotMet,
        // The upgrade has reached its top; no repayment before the first story.
        kResultNotOffered,
    };
    enum nUpgrade {
        kUpgradeShelfCount = 0,  // one more shelf
        kUpgradeShelfStock = 1,  // one more unit on every shelf
    };

    // The story progress of the last repayment; above it the debt is repaid.
    static constexpr unsigned kLastRepaymentProgress = 6;
    static constexpr unsigned kAdvertiseGems = 1;
    static constexpr unsigned kMissionBonusGems = 1;
    // Fever points at which the shop's next frame starts a rush.
    static constexpr unsigned kFeverStartPoints = 1000;

    explicit CShopPurchases(CSavedataUtility& rules) : mRules(rules) {}

    // The next repayment; 0 once the debt is repaid.
    unsigned repaymentPrice() const;
    nResult canRepay() const;
    // Pays the next repayment and moves the story on; storyNo receives the story the repayment
    // plays (the progress before it). Untouched on a refusal.
    nResult repay(unsigned& storyNo);

    nResult canAdvertise() const;
    // One gem for a rush: the fever points are filled, the rush itself starts in the shop's frame.
    nResult advertise();

    // The butler's fee for stocking every shelf, by the money held now.
    unsigned stockingFee() const;
    // Empties every shelf, then fills them in the butler's order (items short of their sales bonus
    // first, then the best price per difficulty of sale) and charges the fee even when nothing
    // could be placed; the fee goes to the butler's pocket money. The fee charged.
    unsigned stockEveryShelf();

    bool isUpgradeOffered(nUpgrade upgrade) const;
    // The price of the upgrade's next step; 0 when it is not offered.
    unsigned upgradePrice(nUpgrade upgrade) const;
    nResult canUpgrade(nUpgrade upgrade) const;
    nResult upgrade(nUpgrade upgrade);

    nResult canClaimMissionBonus() const;
    // The day's gem for meeting all three targets, once per day.
    nResult claimMissionBonus();

private:
    CSavedataUtility& mRules;
};

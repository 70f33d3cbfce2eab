// The rules of expeditions: the party's size and strength the bonuses give, what setting out costs, the gem that refills stamina, the item draw of a
// dungeon with its guaranteed rare item, and what a first clear grants.
//
// Each operation checks, pays and records in one step, so a screen makes one call per player
// action and shows the result; a refused operation changes nothing.
#pragma once

#include "save/CSavedataUser.h"

class CSavedataUtility;

class CQuestRules final {
public:
    // Every this many items found in a dungeon, the last one is its rare item.
    static constexpr unsigned kRareCycle = CSavedataUser::kQuestRareLimit;

    enum nDepartResult {
        kDepartOk = 0,
        kDepartNoParty,
        kDepartNoMoney,
        kDepartNoStamina,
    };
    enum nRefillResult {
        kRefillOk = 0,
        kRefillNotNeeded,
        kRefillNoGem,
    };

    explicit CQuestRules(CSavedataUtility& rules) : mRules(rules) {}

    // The party's size and the attack each mercenary adds, with the earned bonuses.
    unsigned getSoldierCapacity() const;
    unsigned getSoldierAttackBonus() const;
    // The factor a mercenary's wage is multiplied by.
    float getSoldierCostRate() const;
    // One mercenary's wage after the discount the earned bonuses give.
    unsigned discountedWage(unsigned wage) const;
    // Whether the stamina covers the dungeon's cost.
    bool hasStaminaFor(unsigned questID) const;
    // Takes the stamina and the wages together and counts the expedition in the statistics; nothing
    // is taken when the party is empty or either amount is short.
    nDepartResult depart(unsigned staminaCost, unsigned wageTotal, unsigned partySize);
    // What refill() would do now.
    nRefillResult checkRefill() const;
    // One gem for a full stamina.
    nRefillResult refill();
    // The next item found in the dungeon; 0 when the dungeon has no items to draw.
    unsigned drawItem(unsigned questID);
    // Found items join the stock at once.
    void recordFoundItem(unsigned itemID, unsigned count);
    // Marks the dungeon cleared; true (and one more mercenary place) only the first time.
    bool recordSuccess(unsigned questID);

private:
    CSavedataUtility& mRules;
};

/*
 * Settles what expeditions cost and bring in, mostly against the user record. depart and refill
 * make all their checks before the first change, so a refusal leaves the records as they were. A
 * running CExpedition calls drawItem and recordFoundItem for each find and recordSuccess when the
 * dungeon falls.
 */
#include "rules/CQuestRules.h"

#include "data/CDatabase.h"
#include "frame/CRandom.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "rules/CSettingsRules.h"

// One mercenary is the base; recordSuccess adds a place for each dungeon cleared for the first
// time.
unsigned CQuestRules::getSoldierCapacity() const { return 1 + mRules.getUser()->getBonusSoldierCapacity(); }

unsigned CQuestRules::getSoldierAttackBonus() const { return mRules.getUser()->getBonusSoldierOffense(); }

float CQuestRules::getSoldierCostRate() const {
    return 1.0f - 0.01f * static_cast<float>(mRules.getUser()->getBonusSoldierCost());
}

unsigned CQuestRules::discountedWage(unsigned wage) const {
    // Fractions are dropped in the player's favour: a wage of 99 with a cost bonus of 20 is 79.2,
    // so 79.
    return static_cast<unsigned>(static_cast<float>(wage) * getSoldierCostRate());
}

bool CQuestRules::hasStaminaFor(unsigned questID) const {
    const CQuestData* quest = DatabaseQuest()->rowWithID(questID);
    // A quest missing from the table counts as not affordable.
    return quest && mRules.getUser()->getStamina() >= quest->cost;
}

// The amounts are taken as given: the wage discount is not applied here, so wageTotal must already
// include it. With several reasons to refuse, the party is reported before money, and money before
// stamina.
CQuestRules::nDepartResult CQuestRules::depart(unsigned staminaCost, unsigned wageTotal, unsigned partySize) {
    CSavedataUser* user = mRules.editUser();
    if (partySize == 0) return kDepartNoParty;
    if (user->getMoney() < wageTotal) return kDepartNoMoney;
    if (user->getStamina() < staminaCost) return kDepartNoStamina;
    user->subStamina(staminaCost);
    user->subMoney(wageTotal);
    CSavedataLog* log = mRules.editLog();
    log->addQuestCount(1);
    log->addSoldierCost(wageTotal);
    log->addSoldierCount(partySize);
    return kDepartOk;
}

CQuestRules::nRefillResult CQuestRules::checkRefill() const {
    const CSavedataUser* user = mRules.getUser();
    // Comes before the gem check, so a player with full stamina and no gems hears that no refill
    // is needed.
    if (user->getStamina() >= user->getStaminaMax()) return kRefillNotNeeded;
    if (user->getGem() == 0) return kRefillNoGem;
    return kRefillOk;
}

CQuestRules::nRefillResult CQuestRules::refill() {
    // Checked again here: a second confirmation of the same refill must not cost a second gem.
    const nRefillResult result = checkRefill();
    if (result != kRefillOk) return result;
    CSavedataUser* user = mRules.editUser();
    user->subGem(1);
    mRules.settings().grantHeldGift();
    user->addStamina(user->getStaminaMax());
    return kRefillOk;
}

unsigned CQuestRules::drawItem(unsigned questID) {
    const CDatabaseItem::Rows items = DatabaseItem()->dataWithQuest(questID);
    if (items.empty()) return 0;
    CSavedataUser* user = mRules.editUser();
    user->addQuestRareCount(questID, 1);
    // The draw that fills the cycle gives the quest's last row whatever the weights, so the order
    // of the rows matters. Getting that row by weight further down does not reset the count.
    if (user->getQuestRareCount(questID) >= kRareCycle) {
        user->setQuestRareCount(questID, 0);
        return items.back()->id;
    }
    unsigned total = 0;
    for (const auto& item : items) total += item->weight;
    // Without any weight, total - 1 would wrap around to a huge range.
    if (total == 0) return items.front()->id;
    const unsigned k = CRandom::makeRandom(0, total - 1);
    unsigned sum = 0;
    for (const auto& item : items) {
        sum += item->weight;
        // Weights 5, 3 and 2 make k run from 0 to 9: 0 to 4 picks the first row, 5 to 7 the
        // second, 8 and 9 the third. A row of weight 0 is never picked here.
        if (sum > k) return item->id;
    }
    return items.back()->id;
}

void CQuestRules::recordFoundItem(unsigned itemID, unsigned count) { mRules.sales().onGetItem(itemID, count); }

bool CQuestRules::recordSuccess(unsigned questID) {
    CSavedataUser* user = mRules.editUser();
    // A repeated success ends here, so each quest adds to the party's capacity only once.
    if (user->getQuestCleared(questID)) return false;
    user->setQuestCleared(questID, true);
    user->addBonusSoldierCapacity(1);
    return true;
}

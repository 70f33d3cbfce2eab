/*
 * Plays an expedition out as a series of timed, randomly ordered events. updateQuest fills the
 * timer and hands over to runNextEvent, which takes one event from the queue and applies it to the
 * dungeon's HP, the party or the records. Once the dungeon or the party is gone, finish sets the
 * outcome, which stops further updates, and pays the haul through the same eventItem the run uses.
 */
#include "rules/CExpedition.h"

#include <algorithm>
#include <utility>

#include "data/CDatabase.h"
#include "frame/CRandom.h"
#include "rules/CQuestRules.h"
#include "rules/CSavedataUtility.h"

CExpedition::CExpedition(unsigned questID, unsigned dungeonHp, std::vector<Member> party,
                         CExpeditionListener* listener)
    : mQuestID(questID), mDungeonHp(dungeonHp), mParty(std::move(party)), mpListener(listener) {
    // An unknown quest leaves both values at 0; finish then counts no HP as left and pays the full
    // 1 + 5 draws.
    if (const CQuestData* quest = DatabaseQuest()->rowWithID(questID)) {
        mDungeonHpMax = quest->hp;
        mDungeonAttack = quest->attack;
    }
    setupEventQueue();
}

unsigned CExpedition::partyAttack() const {
    unsigned sum = 0;
    for (const Member& member : mParty) sum += member.attack;
    return sum;
}

void CExpedition::updateQuest(float dt) {
    if (!isRunning()) return;
    mTimer.update(dt);
    if (mTimer.progress() < 1.0f) return;
    // Time beyond the interval is dropped, so one long frame runs a single event and never a
    // burst.
    mTimer.elapsed = 0;
    runNextEvent();
}

// Each round of three events holds every kind once, in an order drawn by runNextEvent.
void CExpedition::setupEventQueue() { mEventQueue = {kEventItem, kEventAttack, kEventDamage}; }

void CExpedition::runNextEvent() {
    if (mEventQueue.empty()) setupEventQueue();
    // The refill above keeps the queue from being empty here, so size - 1 cannot wrap.
    const unsigned pick = CRandom::makeRandom(0, static_cast<unsigned>(mEventQueue.size()) - 1);
    const nEvent event = mEventQueue[pick];
    mEventQueue.erase(mEventQueue.begin() + pick);
    switch (event) {
    case kEventItem: eventItem(0); break;
    case kEventAttack: eventAttack(); break;
    case kEventDamage: eventDamage(); break;
    }
    if (mDungeonHp > 0 && !mParty.empty()) {
        if (mpListener) mpListener->onEventDone();
        return;
    }
    finish();
}

void CExpedition::eventItem(float delay) {
    CQuestRules& rules = Savedata()->quests();
    FoundItem found;
    found.itemID = rules.drawItem(mQuestID);
    found.delay = delay;
    const CItemData* item = DatabaseItem()->rowWithID(found.itemID);
    const unsigned rank = item ? item->rank : 0;
    // Ranks 3 and 4 come singly and use up no draw for the count.
    if (rank == 3 || rank == 4) {
        found.count = 1;
    } else {
        const float r = CRandom::makeRandom();
        if (rank == 2) {
            found.count = r <= 0.8f ? 1 : 2;
        } else {
            // A draw of 0.95 gives 3 here but only 2 for rank 2.
            found.count = r <= 0.7f ? 1 : (r <= 0.9f ? 2 : 3);
        }
    }
    found.jumpX = 120.0f * CRandom::makeRandom() - 60.0f;
    found.jumpY = 40.0f * CRandom::makeRandom() + 20.0f;
    // Item 0 means the quest has nothing to find: nothing is recorded, yet the listener still
    // hears of it.
    if (found.itemID != 0) rules.recordFoundItem(found.itemID, found.count);
    if (mpListener) mpListener->onItemFound(found);
}

// The result is cut to a whole number: strength 50 with draw 0.75 has spread 5 and gives 52.5, so
// 52. Strength 0 still has spread 1, so a low draw goes negative and must become 0 before the
// conversion to unsigned.
unsigned CExpedition::spreadDamage(unsigned strength, float draw) {
    float spread = static_cast<float>(strength) * 0.1f;
    if (spread < 1.0f) spread = 1.0f;
    const float damage = static_cast<float>(strength) + (2.0f * spread * draw - spread);
    return damage > 0.0f ? static_cast<unsigned>(damage) : 0;
}

void CExpedition::eventAttack() {
    Attack attack;
    unsigned strength = partyAttack();
    attack.critical = CRandom::makeRandom() < kCriticalChance;
    // Doubled before the spread, which therefore doubles too: 50 becomes 100, give or take 10.
    if (attack.critical) strength *= 2;
    attack.damage = spreadDamage(strength, CRandom::makeRandom());
    // Even a party without attack wears the dungeon down.
    if (attack.damage == 0) attack.damage = 1;
    mDungeonHp = attack.damage > mDungeonHp ? 0 : mDungeonHp - attack.damage;
    if (mpListener) mpListener->onAttack(attack);
}

void CExpedition::eventDamage() {
    if (mParty.empty()) return;
    Hit hit;
    hit.memberIndex = CRandom::makeRandom(0, static_cast<unsigned>(mParty.size()) - 1);
    Member& member = mParty[hit.memberIndex];
    // Copied before the erase below, after which the reference no longer names this mercenary.
    hit.soldierID = member.soldierID;
    // The dungeon's blows have no minimum: a weak dungeon may miss.
    hit.damage = spreadDamage(mDungeonAttack, CRandom::makeRandom());
    // A blow equal to the HP left already drives the member away, so nobody stays with 0 HP.
    if (hit.damage < member.hp) {
        member.hp -= hit.damage;
    } else {
        hit.ranAway = true;
        mParty.erase(mParty.begin() + static_cast<std::ptrdiff_t>(hit.memberIndex));
    }
    if (mpListener) mpListener->onHit(hit);
}

void CExpedition::finish() {
    const bool success = mDungeonHp == 0;
    // Set before the listener is called, so isRunning is already false during onSuccess, onRetreat
    // and the haul.
    mOutcome = success ? kOutcomeSuccess : kOutcomeRetreat;
    if (success) {
        const bool firstClear = Savedata()->quests().recordSuccess(mQuestID);
        if (mpListener) mpListener->onSuccess(firstClear);
    } else if (mpListener) {
        mpListener->onRetreat();
    }
    // HP above the table's full HP (only a test sets that) counts as untouched.
    const float left =
        mDungeonHpMax > 0 ? std::min(1.0f, static_cast<float>(mDungeonHp) / static_cast<float>(mDungeonHpMax)) : 0.0f;
    // A retreat with 30 of 100 HP left gives 1 + 3 (3.5 cut down) = 4 draws; a success gives 1 + 5
    // + 5 = 11.
    unsigned loot = 1 + static_cast<unsigned>(static_cast<float>(kLootSteps) * (1.0f - left));
    if (success) loot += kSuccessExtraLoot;
    // These draws also advance the quest's rare count, so the haul itself can bring the rare item.
    for (unsigned i = 0; i < loot; ++i) eventItem(static_cast<float>(i) * kLootDelayStep);
    if (mpListener) mpListener->onFinished(success);
}

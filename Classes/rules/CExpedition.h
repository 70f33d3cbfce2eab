// One expedition into a dungeon, as a model without any node: every 0.6 s one event (an item is
// found, the party attacks the dungeon, a monster hits a mercenary) until the dungeon falls or the
// whole party has run away, then the final haul.
//
// Every draw comes from CRandom in a fixed order, so a seeded expedition always goes the same way,
// whether a screen watches it or not. Found items, the rare count and a first clear are recorded
// through the rules the moment they happen; the listener only shows them.
#pragma once

#include <cstddef>
#include <vector>

#include "frame/CTimer.h"

class CExpeditionListener;

class CExpedition final {
public:
    static constexpr float kEventSeconds = 0.6f;
    static constexpr float kCriticalChance = 0.1f;
    static constexpr unsigned kLootSteps = 5;
    static constexpr unsigned kSuccessExtraLoot = 5;
    static constexpr float kLootDelayStep = 0.1f;

    struct Member {
        unsigned soldierID = 0;
        // With the attack bonus already added.
        unsigned attack = 0;
        unsigned hp = 0;
    };
    struct FoundItem {
        unsigned itemID = 0;
        unsigned count = 0;
        // When its picture pops, after the event.
        float delay = 0;
        // Where the popping picture jumps to, from the dungeon.
        float jumpX = 0;
        float jumpY = 0;
    };
    struct Attack {
        unsigned damage = 0;
        bool critical = false;
    };
    struct Hit {
        unsigned damage = 0;
        // The member's place in the party before it ran away, if it did.
        size_t memberIndex = 0;
        unsigned soldierID = 0;
        bool ranAway = false;
    };

    enum nEvent { kEventItem = 0, kEventAttack, kEventDamage };
    enum nOutcome { kOutcomeRunning = 0, kOutcomeSuccess, kOutcomeRetreat };

    CExpedition(unsigned questID, unsigned dungeonHp, std::vector<Member> party, CExpeditionListener* listener);

    // Advances the event clock by dt; runs the event that falls due, if any.
    void updateQuest(float dt);

    unsigned getQuestID() const { return mQuestID; }
    unsigned getDungeonHp() const { return mDungeonHp; }
    const std::vector<Member>& getParty() const { return mParty; }
    bool isRunning() const { return mOutcome == kOutcomeRunning; }
    unsigned partyAttack() const;

private:
    void setupEventQueue();
    void runNextEvent();
    void eventItem(float delay);
    void eventAttack();
    void eventDamage();
    void finish();
    // The float formula of both sides' blows: the strength, give or take a tenth (at least 1).
    static unsigned spreadDamage(unsigned strength, float draw);

    unsigned mQuestID;
    unsigned mDungeonHp;
    unsigned mDungeonHpMax = 0;
    unsigned mDungeonAttack = 0;
    std::vector<Member> mParty;
    CExpeditionListener* mpListener;
    std::vector<nEvent> mEventQueue;
    CTimer mTimer{kEventSeconds, false};
    nOutcome mOutcome = kOutcomeRunning;
};

// What a screen does with the expedition's events; every call comes after the records changed.
class CExpeditionListener {
public:
    virtual ~CExpeditionListener() = default;
    virtual void onItemFound(const CExpedition::FoundItem&) {}
    virtual void onAttack(const CExpedition::Attack&) {}
    virtual void onHit(const CExpedition::Hit&) {}
    // An event that left the expedition running.
    virtual void onEventDone() {}
    // Before the final haul; firstClear when the dungeon was cleared for the first time.
    virtual void onSuccess(bool /*firstClear*/) {}
    virtual void onRetreat() {}
    // After the final haul.
    virtual void onFinished(bool /*success*/) {}
};

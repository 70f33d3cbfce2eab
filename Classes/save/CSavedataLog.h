// Lifetime statistics: eleven counters shown on the statistics screen, each up to 99999999.
#pragma once

#include <array>

#include "save/CSavedataBase.h"
#include "save/TClampedValue.h"

// Keeps running totals in one array, indexed by a private enum whose order also decides which save
// key belongs to which counter. The named public accessors are thin wrappers: each passes its
// enumerator to one of four private helpers, and the clamped element in the array keeps the range.
// Saving and loading walk the array directly and do not go through the virtual accessors, so
// overriding one of those in a subclass does not change what is written or read.
class CSavedataLog : public CSavedataBase {
public:
    // One ceiling serves all the counters, whether they hold money or a number of events.
    static constexpr unsigned kCounterLimit = 99999999;

    static CSavedataLog* create();

    const char* getFilename() const override { return "log.dat"; }

    // Money earned by sales, G.
    virtual unsigned getSells() const { return get(kSells); }
    virtual void setSells(unsigned value) { set(kSells, value); }
    // Adding to the money total does not touch the number of units sold; a caller that records a
    // sale has to update both.
    virtual void addSells(unsigned amount) { add(kSells, amount); }
    virtual void subSells(unsigned amount) { sub(kSells, amount); }
    // Units sold.
    virtual unsigned getSellCount() const { return get(kSellCount); }
    virtual void setSellCount(unsigned value) { set(kSellCount, value); }
    virtual void addSellCount(unsigned amount) { add(kSellCount, amount); }
    virtual void subSellCount(unsigned amount) { sub(kSellCount, amount); }
    // Visitor purchases.
    virtual unsigned getVisitorCount() const { return get(kVisitorCount); }
    virtual void setVisitorCount(unsigned value) { set(kVisitorCount, value); }
    virtual void addVisitorCount(unsigned amount) { add(kVisitorCount, amount); }
    virtual void subVisitorCount(unsigned amount) { sub(kVisitorCount, amount); }
    // Visitors called in by a tap.
    virtual unsigned getCallCount() const { return get(kCallCount); }
    virtual void setCallCount(unsigned value) { set(kCallCount, value); }
    virtual void addCallCount(unsigned amount) { add(kCallCount, amount); }
    virtual void subCallCount(unsigned amount) { sub(kCallCount, amount); }
    // Fevers.
    virtual unsigned getFeverCount() const { return get(kFeverCount); }
    virtual void setFeverCount(unsigned value) { set(kFeverCount, value); }
    virtual void addFeverCount(unsigned amount) { add(kFeverCount, amount); }
    virtual void subFeverCount(unsigned amount) { sub(kFeverCount, amount); }
    // Quests set out on.
    virtual unsigned getQuestCount() const { return get(kQuestCount); }
    virtual void setQuestCount(unsigned value) { set(kQuestCount, value); }
    virtual void addQuestCount(unsigned amount) { add(kQuestCount, amount); }
    virtual void subQuestCount(unsigned amount) { sub(kQuestCount, amount); }
    // Daily missions completed.
    virtual unsigned getMissionCount() const { return get(kMissionCount); }
    virtual void setMissionCount(unsigned value) { set(kMissionCount, value); }
    virtual void addMissionCount(unsigned amount) { add(kMissionCount, amount); }
    virtual void subMissionCount(unsigned amount) { sub(kMissionCount, amount); }
    // Mercenaries hired.
    virtual unsigned getSoldierCount() const { return get(kSoldierCount); }
    virtual void setSoldierCount(unsigned value) { set(kSoldierCount, value); }
    virtual void addSoldierCount(unsigned amount) { add(kSoldierCount, amount); }
    virtual void subSoldierCount(unsigned amount) { sub(kSoldierCount, amount); }
    // Wages paid, G.
    virtual unsigned getSoldierCost() const { return get(kSoldierCost); }
    virtual void setSoldierCost(unsigned value) { set(kSoldierCost, value); }
    virtual void addSoldierCost(unsigned amount) { add(kSoldierCost, amount); }
    virtual void subSoldierCost(unsigned amount) { sub(kSoldierCost, amount); }
    // The butler's sales while the player was away, G.
    virtual unsigned getAdviserSells() const { return get(kAdviserSells); }
    virtual void setAdviserSells(unsigned value) { set(kAdviserSells, value); }
    virtual void addAdviserSells(unsigned amount) { add(kAdviserSells, amount); }
    virtual void subAdviserSells(unsigned amount) { sub(kAdviserSells, amount); }
    // Fees paid to the butler for stocking the shelves, G.
    virtual unsigned getAdviserPocketMoney() const { return get(kAdviserPocketMoney); }
    virtual void setAdviserPocketMoney(unsigned value) { set(kAdviserPocketMoney, value); }
    virtual void addAdviserPocketMoney(unsigned amount) { add(kAdviserPocketMoney, amount); }
    virtual void subAdviserPocketMoney(unsigned amount) { sub(kAdviserPocketMoney, amount); }

protected:
    // Protected, so outside code obtains a record through create(), which also hands it to the
    // autorelease pool.
    CSavedataLog();

    void _doSave(nlohmann::json& object) const override;
    void _doLoad(const nlohmann::json& object) override;

private:
    // The values start at 0 and rise by one, which lets them serve as array indexes. The key table
    // in the source file follows the same order, so moving an enumerator without moving its key
    // would load old totals into the wrong counters.
    enum nCounter : unsigned {
        kSells,
        kSellCount,
        kVisitorCount,
        kCallCount,
        kFeverCount,
        kQuestCount,
        kMissionCount,
        kSoldierCount,
        kSoldierCost,
        kAdviserSells,
        kAdviserPocketMoney,
        // Must stay last: it is no counter itself but the size of the array and the bound of the
        // save and load loops.
        kCounterCount
    };

    // The array does not check its index, so kCounterCount must not be passed to these helpers; it
    // is one past the last element.
    unsigned get(nCounter counter) const { return mCounters[counter].get(); }
    void set(nCounter counter, unsigned value) { mCounters[counter].set(value); }
    // With a total of 99999990, adding 20 ends at 99999999 and not at 100000010.
    void add(nCounter counter, unsigned amount) { mCounters[counter].add(amount); }
    void sub(nCounter counter, unsigned amount) { mCounters[counter].sub(amount); }

    // The elements get their start value and ceiling in the constructor, which fills the whole
    // array with one prepared value.
    std::array<TClampedValue<unsigned>, kCounterCount> mCounters;
};

// Lifetime statistics: eleven counters shown on the statistics screen, each up to 99999999.
#pragma once

#include <array>

#include "save/CSavedataBase.h"
#include "save/TClampedValue.h"

// Keeps the counters in one array indexed by a private enum, and gives each a named getter, setter
// and adder that pass through get, set and add. The counters do not know of each other: an event
// that touches two of them needs two calls. Values change in memory only, until doSave() of the
// base class writes them.
class CSavedataLog : public CSavedataBase {
public:
    static constexpr unsigned kCounterLimit = 99999999;

    static CSavedataLog* create();

    // The base class builds its other paths from this name: the fall-back file is log.dat2, and an
    // unreadable text is kept in log.dat.unreadable.
    const char* getFilename() const override { return "log.dat"; }

    // Money earned by sales, G.
    unsigned getSells() const { return get(kSells); }
    // Replaces the lifetime total: after 500 G, setSells(200) leaves 200, while addSells(200)
    // gives 700.
    void setSells(unsigned value) { set(kSells, value); }
    void addSells(unsigned amount) { add(kSells, amount); }
    // Units sold.
    unsigned getSellCount() const { return get(kSellCount); }
    void setSellCount(unsigned value) { set(kSellCount, value); }
    // Separate from the money: three units sold at 50 G each take addSellCount(3) and
    // addSells(150).
    void addSellCount(unsigned amount) { add(kSellCount, amount); }
    // Visitor purchases.
    unsigned getVisitorCount() const { return get(kVisitorCount); }
    void setVisitorCount(unsigned value) { set(kVisitorCount, value); }
    void addVisitorCount(unsigned amount) { add(kVisitorCount, amount); }
    // Visitors called in by a tap.
    unsigned getCallCount() const { return get(kCallCount); }
    void setCallCount(unsigned value) { set(kCallCount, value); }
    void addCallCount(unsigned amount) { add(kCallCount, amount); }
    // Fevers.
    unsigned getFeverCount() const { return get(kFeverCount); }
    void setFeverCount(unsigned value) { set(kFeverCount, value); }
    void addFeverCount(unsigned amount) { add(kFeverCount, amount); }
    // Quests set out on.
    unsigned getQuestCount() const { return get(kQuestCount); }
    void setQuestCount(unsigned value) { set(kQuestCount, value); }
    void addQuestCount(unsigned amount) { add(kQuestCount, amount); }
    // Daily missions completed.
    unsigned getMissionCount() const { return get(kMissionCount); }
    void setMissionCount(unsigned value) { set(kMissionCount, value); }
    void addMissionCount(unsigned amount) { add(kMissionCount, amount); }
    // Mercenaries hired.
    unsigned getSoldierCount() const { return get(kSoldierCount); }
    void setSoldierCount(unsigned value) { set(kSoldierCount, value); }
    void addSoldierCount(unsigned amount) { add(kSoldierCount, amount); }
    // Wages paid, G.
    unsigned getSoldierCost() const { return get(kSoldierCost); }
    void setSoldierCost(unsigned value) { set(kSoldierCost, value); }
    void addSoldierCost(unsigned amount) { add(kSoldierCost, amount); }
    // The butler's sales while the player was away, G.
    unsigned getAdviserSells() const { return get(kAdviserSells); }
    void setAdviserSells(unsigned value) { set(kAdviserSells, value); }
    // Leaves getSells() unchanged; a caller that wants these sales in both totals must add them to
    // both.
    void addAdviserSells(unsigned amount) { add(kAdviserSells, amount); }
    // Fees paid to the butler for stocking the shelves, G.
    unsigned getAdviserPocketMoney() const { return get(kAdviserPocketMoney); }
    void setAdviserPocketMoney(unsigned value) { set(kAdviserPocketMoney, value); }
    void addAdviserPocketMoney(unsigned amount) { add(kAdviserPocketMoney, amount); }

protected:
    CSavedataLog();

    // The object already holds the members kept from the last load: a key written here replaces
    // the old value, and a key left out goes back as it was read.
    void _doSave(nlohmann::json& object) const override;
    void _doLoad(const nlohmann::json& object) override;

private:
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
        // Must stay last: the values run from 0, so it equals 11, the number of counters and the
        // size of mCounters.
        kCounterCount
    };

    // The array does not check its index, so kCounterCount itself must not be passed to this or
    // the two methods below.
    unsigned get(nCounter counter) const { return mCounters[counter].get(); }
    void set(nCounter counter, unsigned value) { mCounters[counter].set(value); }
    // The counter stops at its limit: 99999990 plus 20 gives 99999999.
    void add(nCounter counter, unsigned amount) { mCounters[counter].add(amount); }

    std::array<TClampedValue<unsigned>, kCounterCount> mCounters;
};

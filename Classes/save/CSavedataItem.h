// What the player has of every item, one unit per row of the item table (ids in table order).
#pragma once

#include <vector>

#include "save/CItemSavedataUnit.h"
#include "save/CSavedataBase.h"
#include "save/TClampedValue.h"
#include "save/TSavedataUnitList.h"

class CSavedataItem : public CSavedataBase {
public:
    static constexpr unsigned kStockLimit = 999;
    static constexpr unsigned kTotalSellLimit = 99999;

    // Autoreleased; units for ids 1 to itemCount.
    static CSavedataItem* create(unsigned itemCount);

    const char* getFilename() const override { return "item.dat"; }

    unsigned unitCount() const { return mUnits.count(); }
    // A copy (autoreleased) and the stored unit itself; null for an id outside the table.
    CItemSavedataUnit* unitWithID(unsigned id) const { return mUnits.copy(id); }
    const CItemSavedataUnit* _unitWithID(unsigned id) const { return mUnits.find(id); }
    // Copies of the found items, and of the items with stock, in id order.
    std::vector<engine::RefPtr<CItemSavedataUnit>> visibleUnits() const;
    std::vector<engine::RefPtr<CItemSavedataUnit>> haveStockUnits() const;

    // By item id; an id outside the table reads 0 / false and stores nothing.
    bool getVisible(unsigned id) const;
    void setVisible(unsigned id, bool visible);
    unsigned getStock(unsigned id) const;
    void setStock(unsigned id, unsigned stock);
    void addStock(unsigned id, unsigned amount);
    void subStock(unsigned id, unsigned amount);
    unsigned getTotalSellCount(unsigned id) const;
    void setTotalSellCount(unsigned id, unsigned count);
    void addTotalSellCount(unsigned id, unsigned amount);
    bool isGotBonus(unsigned id) const;
    void setGotBonus(unsigned id, bool got);
    bool isNew(unsigned id) const;
    void setNew(unsigned id, bool isNew);
    unsigned getLastGetTime(unsigned id) const;
    void setLastGetTime(unsigned id, unsigned time);

protected:
    explicit CSavedataItem(unsigned itemCount) : mUnits(itemCount) {}

    void _doSave(nlohmann::json& object) const override { mUnits.save(object); }
    void _doLoad(const nlohmann::json& object) override;

private:
    using Clamped = TClampedValue<unsigned>;

    TSavedataUnitList<CItemSavedataUnit> mUnits;
};

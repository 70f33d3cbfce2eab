// What the player has of one item: found or not, units in the store room, units sold, the sales
// bonus, the new mark and when it was last obtained. The limits are applied by CSavedataItem.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"

class CItemSavedataUnit final : public engine::Ref {
public:
    // Both autoreleased: a fresh unit for the item id, or a copy of a unit.
    static CItemSavedataUnit* create(unsigned id);
    static CItemSavedataUnit* create(const CItemSavedataUnit* unit);

    unsigned getID() const { return mID; }
    bool getVisible() const { return mValues.visible; }
    void setVisible(bool visible) { mValues.visible = visible; }
    unsigned getStock() const { return mValues.stock; }
    void setStock(unsigned stock) { mValues.stock = stock; }
    unsigned getTotalSellCount() const { return mValues.sell; }
    void setTotalSellCount(unsigned count) { mValues.sell = count; }
    bool isGotBonus() const { return mValues.bonus; }
    void setGotBonus(bool got) { mValues.bonus = got; }
    bool isNew() const { return mValues.isNew; }
    void setNew(bool isNew) { mValues.isNew = isNew; }
    unsigned getLastGetTime() const { return mValues.time; }
    void setLastGetTime(unsigned time) { mValues.time = time; }

    void save(nlohmann::json& object, unsigned index) const;
    void load(const nlohmann::json& object, unsigned index);

private:
    struct Values {
        bool visible = false;
        unsigned stock = 0;
        unsigned sell = 0;
        bool bonus = false;
        bool isNew = false;
        unsigned time = 0;
    };

    CItemSavedataUnit(unsigned id, const Values& values) : mID(id), mValues(values) {}

    unsigned mID;
    Values mValues;
};

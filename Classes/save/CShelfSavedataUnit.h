// One shelf of the shop floor: the item on it (0 for none), the units on it and the purchases
// still needed before the next unit sells. The limits are applied by CSavedataShop.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"

class CShelfSavedataUnit final : public engine::Ref {
public:
    // Both autoreleased: a fresh shelf with the id, or a copy of a shelf.
    static CShelfSavedataUnit* create(unsigned id);
    static CShelfSavedataUnit* create(const CShelfSavedataUnit* unit);

    unsigned getID() const { return mID; }
    unsigned getItem() const { return mValues.item; }
    void setItem(unsigned item) { mValues.item = item; }
    unsigned getStock() const { return mValues.stock; }
    void setStock(unsigned stock) { mValues.stock = stock; }
    unsigned getCountForSell() const { return mValues.count; }
    void setCountForSell(unsigned count) { mValues.count = count; }

    void save(nlohmann::json& object, unsigned index) const;
    void load(const nlohmann::json& object, unsigned index);

private:
    struct Values {
        unsigned item = 0;
        unsigned stock = 0;
        unsigned count = 0;
    };

    CShelfSavedataUnit(unsigned id, const Values& values) : mID(id), mValues(values) {}

    unsigned mID;
    Values mValues;
};

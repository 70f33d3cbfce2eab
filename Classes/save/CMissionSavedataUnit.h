// One of today's three sales missions: the item to sell, units sold so far and units to sell.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"

class CMissionSavedataUnit final : public engine::Ref {
public:
    // Both autoreleased: a fresh mission with the id, or a copy of a mission.
    static CMissionSavedataUnit* create(unsigned id);
    static CMissionSavedataUnit* create(const CMissionSavedataUnit* unit);

    unsigned getID() const { return mID; }
    unsigned getItem() const { return mValues.item; }
    void setItem(unsigned item) { mValues.item = item; }
    unsigned getCurrent() const { return mValues.current; }
    void setCurrent(unsigned current) { mValues.current = current; }
    unsigned getNorm() const { return mValues.norm; }
    void setNorm(unsigned norm) { mValues.norm = norm; }
    // Three empty missions (norm 0) count as cleared too.
    bool isCleared() const { return mValues.current >= mValues.norm; }

    void save(nlohmann::json& object, unsigned index) const;
    void load(const nlohmann::json& object, unsigned index);

private:
    struct Values {
        unsigned item = 0;
        unsigned current = 0;
        unsigned norm = 0;
    };

    CMissionSavedataUnit(unsigned id, const Values& values) : mID(id), mValues(values) {}

    unsigned mID;
    Values mValues;
};

// The fixed set of units a record holds (items, shelves, missions), addressed by a 1-based id.
//
// A unit's saved fields carry the 0-based index (id - 1) in their keys, so the list hands every
// unit to the codecs together with its index. Unit must provide create(id), create(const Unit*)
// (a copy), save(object, index) and load(object, index).
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "engine/base/SlicedWork.h"

template <class Unit>
class TSavedataUnitList final {
public:
    explicit TSavedataUnitList(unsigned count) {
        mUnits.reserve(count);
        for (unsigned id = 1; id <= count; ++id) mUnits.emplace_back(Unit::create(id));
    }

    unsigned count() const { return static_cast<unsigned>(mUnits.size()); }

    // The stored unit itself; null for an id outside 1 to count().
    Unit* find(unsigned id) const { return id >= 1 && id <= mUnits.size() ? mUnits[id - 1].get() : nullptr; }

    // An independent copy, owned by the autorelease pool; null for an id outside the list.
    Unit* copy(unsigned id) const {
        const Unit* unit = find(id);
        return unit ? Unit::create(unit) : nullptr;
    }

    // Copies of the units that pass the test, in id order.
    template <class Predicate>
    std::vector<engine::RefPtr<Unit>> copiesWhere(Predicate predicate) const {
        std::vector<engine::RefPtr<Unit>> copies;
        for (const auto& unit : mUnits) {
            if (predicate(*unit)) copies.emplace_back(Unit::create(unit.get()));
        }
        return copies;
    }

    void save(nlohmann::json& object) const {
        for (unsigned i = 0; i < mUnits.size(); ++i) {
            // A long list is written over several frames when a frame's work runs long: nothing else
            // of the game runs in between.
            engine::SlicedWork::pausePoint();
            mUnits[i]->save(object, i);
        }
    }

    void load(const nlohmann::json& object) {
        for (unsigned i = 0; i < mUnits.size(); ++i) mUnits[i]->load(object, i);
    }

private:
    std::vector<engine::RefPtr<Unit>> mUnits;
};

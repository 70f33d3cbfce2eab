// The visitors or the coins on the floor, each held by one reference. Collecting a coin or seeing a
// visitor off takes it out of the list from inside a pass over it, so passes run over a copy.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Ref.h"

template <class T>
class TFloorList final {
public:
    void add(T* item) {
        if (item) mItems.emplace_back(item);
    }
    void remove(const T* item) {
        mItems.erase(std::remove_if(mItems.begin(), mItems.end(), [item](const auto& held) { return held.get() == item; }),
                     mItems.end());
    }
    void clear() { mItems.clear(); }
    const std::vector<engine::RefPtr<T>>& items() const { return mItems; }
    // A copy, for a pass whose calls may change the list.
    std::vector<engine::RefPtr<T>> snapshot() const { return mItems; }

private:
    std::vector<engine::RefPtr<T>> mItems;
};

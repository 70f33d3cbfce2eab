// The shop floor of the preview: boards inside, cobbles on the street, the wall between them with
// the daily poster, and one row of counters with an item picture on each.
#pragma once

#include <vector>

#include "engine/core/Node.h"

class CDemoFloor final : public engine::Node {
public:
    static constexpr float kCounterY = 214.0f;
    static constexpr float kWallY = 291.0f;
    // Rows of 16-point tiles from this one up are the street.
    static constexpr int kFirstStreetRow = 17;

    // One counter per item id; null when the shop atlas is missing.
    static CDemoFloor* createWithItems(const std::vector<unsigned>& itemIds);
    bool initWithItems(const std::vector<unsigned>& itemIds);

    // The screen x of the middle of counter `index` (0-based).
    float getCounterCenterX(size_t index) const;
    size_t getCounterCount() const { return mCounterCount; }

    CDemoFloor() = default;

private:
    // The counters stand side by side, centred on the screen.
    float rowLeft() const;

    size_t mCounterCount = 0;
};

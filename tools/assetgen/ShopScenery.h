// The painted pieces of the shop floor that are too large or too regular for a pixel map:
// the front wall with its doorway and windows and the street seen over it, the shelf cursor and the invisible sizing frame.
#pragma once

#include "Atlas.h"
#include "Palette.h"

namespace assetgen {

class ShopScenery final {
public:
    static constexpr int kDummyWidth = 16;
    static constexpr int kDummyHeight = 24;

    static bool paint(const Palette& world, Atlas& shop);

private:
    // The wall band with the street view above it.
    static Canvas wall(const Palette& world);
    static Canvas wallBand(const Palette& world);
    static Canvas shelfCursor(const Palette& world);
};

} // namespace assetgen

// The six dungeon pictures ("quest_icon_01.png" to "_06.png"): small framed views of the forest,
// the cave, the waterfall, the mountain, the tower and the castle, each in its own colours, shown
// in the dungeon list, at the end of the expedition road and in the item book.
#pragma once

#include "Atlas.h"
#include "Palette.h"

namespace assetgen {

class DungeonPictures final {
public:
    static constexpr int kSize = 32;
    static constexpr unsigned kCount = 6;

    static bool paint(const Palette& world, Atlas& icons);

private:
    static Canvas picture(const Palette& world, unsigned quest);
    static void forest(const Palette& world, Canvas& canvas);
    static void cave(const Palette& world, Canvas& canvas);
    static void waterfall(const Palette& world, Canvas& canvas);
    static void mountain(const Palette& world, Canvas& canvas);
    static void tower(const Palette& world, Canvas& canvas);
    static void castle(const Palette& world, Canvas& canvas);
};

} // namespace assetgen

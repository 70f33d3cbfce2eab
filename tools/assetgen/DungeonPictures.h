// The dungeon pictures ("quest_icon_01.png" ...), one per dungeon in the quest table's order: small
// framed views of the forest, the cave, the waterfall, the mountain, the tower and the castle, each
// in its own colours, shown in the dungeon list, at the end of the expedition road and in the item
// book. A new dungeon adds its painter to the table in paint().
#pragma once

#include "Atlas.h"
#include "Palette.h"

namespace assetgen {

class DungeonPictures final {
public:
    static constexpr int kSize = 32;

    static bool paint(const Palette& world, Atlas& icons);

private:
    using Painter = void (*)(const Palette& world, Canvas& canvas);

    static Canvas picture(const Palette& world, Painter painter);
    static void forest(const Palette& world, Canvas& canvas);
    static void cave(const Palette& world, Canvas& canvas);
    static void waterfall(const Palette& world, Canvas& canvas);
    static void mountain(const Palette& world, Canvas& canvas);
    static void tower(const Palette& world, Canvas& canvas);
    static void castle(const Palette& world, Canvas& canvas);
};

} // namespace assetgen

/*
 * Builds the desktop icon from a frame already in the icon atlas, so that frame must be added
 * before write is called. The frame is blended onto a small wooden tile, and the tile is enlarged
 * by a whole factor and saved.
 */
#include "DesktopIcon.h"

#include <cstdio>

namespace assetgen {

namespace {

constexpr int kTile = 32;
// 128 / 32 = 4; kSide has to stay a multiple of kTile, or the saved picture would be smaller than
// kSide.
constexpr int kEnlargement = DesktopIcon::kSide / kTile;
constexpr const char* kShopIcon = "tab_icon_shop_selected.png";
// The tab bar's wood, its dark rim and its lit top edge.
constexpr Rgba kWood{74, 46, 30, 255};
constexpr Rgba kRim{38, 22, 14, 255};
constexpr Rgba kLitEdge{110, 72, 46, 255};

// The crossed rectangles leave the four corner pixels clear, and the wood, inset by one, leaves a
// rim.
Canvas woodenTile() {
    Canvas tile(kTile, kTile);
    tile.fillRect(1, 0, kTile - 2, kTile, kRim);
    tile.fillRect(0, 1, kTile, kTile - 2, kRim);
    tile.fillRect(2, 1, kTile - 4, kTile - 2, kWood);
    tile.fillRect(1, 2, kTile - 2, kTile - 4, kWood);
    tile.fillRect(2, 1, kTile - 4, 1, kLitEdge);
    return tile;
}

// Integer division repeats each source pixel as a factor by factor block.
Canvas enlarged(const Canvas& small, int factor) {
    Canvas big(small.width() * factor, small.height() * factor);
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x) big.set(x, y, small.at(x / factor, y / factor));
    }
    return big;
}

} // namespace

bool DesktopIcon::write(const Atlas& icons, const std::string& path) {
    const auto found = icons.frames().find(kShopIcon);
    if (found == icons.frames().end()) {
        std::fprintf(stderr, "assetgen: the desktop icon needs %s\n", kShopIcon);
        return false;
    }
    Canvas tile = woodenTile();
    const Canvas& shop = found->second;
    tile.draw(shop, (kTile - shop.width()) / 2, (kTile - shop.height()) / 2);
    if (!enlarged(tile, kEnlargement).savePng(path)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace assetgen

#include "DesktopIcon.h"

#include <cstdio>

namespace assetgen {

namespace {

constexpr int kTile = 32;
// The hand-laid size: the tab icon stands on it at its own size, with a one-pixel rim.
constexpr int kSmallTile = 24;
constexpr const char* kShopIcon = "tab_icon_shop_selected.png";
// The tab bar's wood, its dark rim and its lit top edge.
constexpr Rgba kWood{74, 46, 30, 255};
constexpr Rgba kRim{38, 22, 14, 255};
constexpr Rgba kLitEdge{110, 72, 46, 255};

// Rounded by one pixel at the corners, lit along the top.
Canvas woodenTile(int side) {
    Canvas tile(side, side);
    tile.fillRect(1, 0, side - 2, side, kRim);
    tile.fillRect(0, 1, side, side - 2, kRim);
    tile.fillRect(2, 1, side - 4, side - 2, kWood);
    tile.fillRect(1, 2, side - 2, side - 4, kWood);
    tile.fillRect(2, 1, side - 4, 1, kLitEdge);
    return tile;
}

Canvas withShop(int side, const Canvas& shop) {
    Canvas tile = woodenTile(side);
    tile.draw(shop, (side - shop.width()) / 2, (side - shop.height()) / 2);
    return tile;
}

// Every target pixel takes the source pixel it falls on: sizes by whole or half steps stay crisp.
Canvas resampled(const Canvas& source, int side) {
    Canvas out(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) out.set(x, y, source.at(x * source.width() / side, y * source.height() / side));
    }
    return out;
}

} // namespace

std::string DesktopIcon::fileName(int side) { return "tromelia_icon_" + std::to_string(side) + ".png"; }

bool DesktopIcon::write(const Atlas& icons, const std::string& folder) {
    const auto found = icons.frames().find(kShopIcon);
    if (found == icons.frames().end()) {
        std::fprintf(stderr, "assetgen: the desktop icon needs %s\n", kShopIcon);
        return false;
    }
    const Canvas tile = withShop(kTile, found->second);
    for (const int side : kSides) {
        const Canvas icon = side == kSmallTile ? withShop(kSmallTile, found->second) : resampled(tile, side);
        const std::string path = folder + "/" + fileName(side);
        if (!icon.savePng(path)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

} // namespace assetgen

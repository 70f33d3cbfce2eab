// The pictures the desktop shows for the game (its menu entry, its window): the shop's own tab
// icon on a wooden tile, at each size a desktop theme asks for. Pixel art does not shrink or grow
// by fractions without smearing, so each size is made for itself: 24 is laid out pixel by pixel at
// the tab icon's own size, 32 is the tile the larger ones enlarge by whole steps (64, 128, 256),
// 16 and 48 take every pixel of the 32 at half and at one and a half, nearest, never blended.
#pragma once

#include <array>
#include <string>

#include "Atlas.h"

namespace assetgen {

class DesktopIcon final {
public:
    static constexpr std::array kSides{DESKTOP_ICON_SIDES};

    // "tromelia_icon_<side>.png" for every side, into the folder, made from the icon atlas's
    // "tab_icon_shop_selected.png"; false (with a message) when that frame is missing or a file
    // cannot be written.
    static bool write(const Atlas& icons, const std::string& folder);
    static std::string fileName(int side);
};

} // namespace assetgen

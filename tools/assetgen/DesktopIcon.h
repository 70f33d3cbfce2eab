// The picture the desktop shows for the game (its menu entry, its window): the shop's own tab icon
// on a wooden tile, drawn at 32 x 32 and enlarged without smoothing, as the game's pixel art is.
#pragma once

#include <string>

#include "Atlas.h"

namespace assetgen {

class DesktopIcon final {
public:
    static constexpr int kSide = 128;

    // Writes the icon made from the icon atlas's "tab_icon_shop_selected.png"; false (with a
    // message) when that frame is missing or the file cannot be written.
    static bool write(const Atlas& icons, const std::string& path);
};

} // namespace assetgen

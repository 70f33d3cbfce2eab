// Sprites written as character maps in the asset sources:
//
//     sprite icon_heart.png ui size=16x16 outline
//     .rr.rr.
//     rRrrrrr
//
// The map is drawn with the named palette and centred on a canvas of the given size (its own
// size when none is given); "outline" rims it with a darkened edge (see Canvas::addOutline);
// "mirror" means the rows are the left half of a symmetric sprite; "variant=<suffix>:<palette>"
// adds the same map in another palette under the name with the suffix (a selected state).
#pragma once

#include "Canvas.h"
#include "Palette.h"

#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct NamedCanvas {
    std::string name;
    Canvas canvas;
    std::string atlas; // the sprite's "atlas=" option, "icon" when absent
};

class PixelSprites final {
public:
    // The ink every outline mixes towards.
    static constexpr Rgba kOutlineInk{34, 20, 30, 255};
    static constexpr float kOutlineWeight = 0.72f;

    // Turns the rows of a map into a canvas; false (with a message) on unknown keys.
    static bool paint(const std::vector<std::string>& rows, const Palette& palette, Canvas& out,
                      const std::string& where);

    // Every "sprite" block of the file, in file order; false on any error.
    static bool loadAll(const std::vector<TextBlock>& blocks, const std::string& file,
                        const std::map<std::string, Palette>& palettes, std::vector<NamedCanvas>& out);

private:
    // One sprite of a block from its (already mirrored) rows in one palette.
    static bool build(const TextBlock& block, const std::vector<std::string>& rows, const Palette& palette,
                      const std::string& where, Canvas& out);
};

} // namespace assetgen

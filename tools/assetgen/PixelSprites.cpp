/*
 * Turns sprite blocks into named canvases, one for the sprite itself and one more when it asks for
 * a variant. loadAll() checks the header and mirrors the rows, build() sizes, centres and outlines
 * the picture, and paint() looks up the colour of each character. Palettes have to be loaded
 * beforehand, since a sprite naming an unknown one is an error. The first error ends the run, and
 * canvases finished before it stay in the output list.
 */
#include "PixelSprites.h"

#include <cstdio>

namespace assetgen {

bool PixelSprites::paint(const std::vector<std::string>& rows, const Palette& palette, Canvas& out,
                         const std::string& where)
{
    std::size_t width = 0;
    for (const std::string& row : rows) {
        width = std::max(width, row.size());
    }
    // The longest row sets the width; shorter rows simply paint nothing past their end.
    out = Canvas(static_cast<int>(width), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char key = rows[y][x];
            // colour() returns clear for an unknown key, so without this test a mistyped character
            // would become a hole in the sprite.
            if (!palette.has(key)) {
                std::fprintf(stderr, "%s: row %zu: no colour for '%c'\n", where.c_str(), y + 1, key);
                return false;
            }
            out.set(static_cast<int>(x), static_cast<int>(y), palette.colour(key));
        }
    }
    return true;
}

bool PixelSprites::build(const TextBlock& block, const std::vector<std::string>& rows, const Palette& palette,
                         const std::string& where, Canvas& out)
{
    Canvas map;
    if (!paint(rows, palette, map, where)) {
        return false;
    }
    // These stay at the map's own size when the block has no size option. A size may only enlarge
    // the canvas, never crop the map.
    int w = map.width();
    int h = map.height();
    if (const auto size = block.option("size")) {
        if (std::sscanf(size->c_str(), "%dx%d", &w, &h) != 2 || w < map.width() || h < map.height()) {
            std::fprintf(stderr, "%s: size %s does not hold the %dx%d map\n", where.c_str(), size->c_str(),
                         map.width(), map.height());
            return false;
        }
    }
    out = Canvas(w, h);
    // Integer division puts an odd spare pixel on the right or at the bottom: a 7x2 map on a 16x16
    // canvas starts at x = (16 - 7) / 2 = 4 and y = (16 - 2) / 2 = 7.
    out.draw(map, (w - map.width()) / 2, (h - map.height()) / 2);
    // Outlined after centring, so the margin around the map is already part of the canvas.
    if (block.hasFlag("outline")) {
        out.addOutline(kOutlineInk, kOutlineWeight);
    }
    return true;
}

bool PixelSprites::loadAll(const std::vector<TextBlock>& blocks, const std::string& file,
                           const std::map<std::string, Palette>& palettes, std::vector<NamedCanvas>& out)
{
    for (const TextBlock& block : blocks) {
        if (block.header.empty() || block.header[0] != "sprite") {
            continue;
        }
        const std::string where = file + ":" + std::to_string(block.line);
        if (block.header.size() < 3 || !palettes.contains(block.header[2])) {
            std::fprintf(stderr, "%s: expected \"sprite <name> <palette>\" with a known palette\n", where.c_str());
            return false;
        }
        std::vector<std::string> rows = block.body;
        if (block.hasFlag("mirror")) {
            // Symmetric pieces are written as their left half; the right half is its mirror image.
            std::size_t half = 0;
            for (const std::string& row : rows) {
                half = std::max(half, row.size());
            }
            // Rows are padded to a common length before they are reversed, or the mirror axis
            // would shift from row to row. With half = 3, "ab" becomes "ab." and then "ab..ba";
            // the full width is therefore even.
            for (std::string& row : rows) {
                row.resize(half, '.');
                row += std::string(row.rbegin(), row.rend());
            }
        }
        const std::string& name = block.header[1];
        const std::string atlas = block.option("atlas").value_or("icon");
        Canvas sprite;
        if (!build(block, rows, palettes.at(block.header[2]), where, sprite)) {
            return false;
        }
        out.push_back(NamedCanvas{name, std::move(sprite), atlas});
        if (const auto variant = block.option("variant")) {
            // "variant=_selected:tabon": the same map in another palette, named with the suffix
            // before the extension (the highlighted state of a button or tab).
            const auto colon = variant->find(':');
            const auto dot = name.rfind('.');
            const std::string paletteName = colon == std::string::npos ? "" : variant->substr(colon + 1);
            if (colon == std::string::npos || dot == std::string::npos || !palettes.contains(paletteName)) {
                std::fprintf(stderr, "%s: expected variant=<suffix>:<known palette>\n", where.c_str());
                return false;
            }
            // The variant reuses the mirrored rows and the same block, so size and outline match
            // the base sprite. The canvas was moved from above, but build() assigns a new one
            // before it draws.
            if (!build(block, rows, palettes.at(paletteName), where, sprite)) {
                return false;
            }
            // The name is split at its last dot: "tab.png" with "_selected:tabon" gives "tab" +
            // "_selected" + ".png".
            out.push_back(NamedCanvas{name.substr(0, dot) + variant->substr(0, colon) + name.substr(dot),
                                      std::move(sprite), atlas});
        }
    }
    return true;
}

} // namespace assetgen

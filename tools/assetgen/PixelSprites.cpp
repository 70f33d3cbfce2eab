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
    out = Canvas(static_cast<int>(width), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char key = rows[y][x];
            if (!palette.has(key)) {
                std::fprintf(stderr, "%s: row %zu: no colour for '%c'\n", where.c_str(), y + 1, key);
                return false;
            }
            out.set(static_cast<int>(x), static_cast<int>(y), palette.colour(key));
        }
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
        Canvas map;
        if (!paint(block.body, palettes.at(block.header[2]), map, where)) {
            return false;
        }
        int w = map.width();
        int h = map.height();
        if (const auto size = block.option("size")) {
            if (std::sscanf(size->c_str(), "%dx%d", &w, &h) != 2 || w < map.width() || h < map.height()) {
                std::fprintf(stderr, "%s: size %s does not hold the %dx%d map\n", where.c_str(), size->c_str(),
                             map.width(), map.height());
                return false;
            }
        }
        Canvas sprite(w, h);
        sprite.draw(map, (w - map.width()) / 2, (h - map.height()) / 2);
        if (block.hasFlag("outline")) {
            sprite.addOutline(kOutlineInk, kOutlineWeight);
        }
        out.push_back(NamedCanvas{block.header[1], std::move(sprite), block.option("atlas").value_or("icon")});
    }
    return true;
}

} // namespace assetgen

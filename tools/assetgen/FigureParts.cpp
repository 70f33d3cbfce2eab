/*
 * Files the maps of "part" blocks under slot, style, facing and frame, then hands out the ones a
 * wearer needs for a given pose. load must run before the lookups mean anything. maps returns
 * pointers into the stored vectors, so they hold only until another load appends to the same key
 * or the object goes away.
 */
#include "FigureParts.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace assetgen {

namespace {

// '.' leaves the pixel alone, '-' clears it; the letters are the roles a figure colours.
constexpr const char* kRoleKeys = ".-sSrhHiaAbBcCmMnNgGkKpPeEwWxXyYo";

// "right" is refused along with unknown words, because that side is mirrored from left. out stays
// untouched on false.
bool parseFacing(const std::string& word, Facing& out)
{
    if (word == "down") {
        out = Facing::Down;
    } else if (word == "left") {
        out = Facing::Left;
    } else if (word == "up") {
        out = Facing::Up;
    } else {
        return false;
    }
    return true;
}

} // namespace

bool FigureParts::load(const std::vector<TextBlock>& blocks, const std::string& file)
{
    for (const TextBlock& block : blocks) {
        if (block.header.empty() || block.header[0] != "part") {
            continue;
        }
        Facing facing{};
        // The size test comes first so that header[3] is read only when it exists.
        if (block.header.size() < 4 || !parseFacing(block.header[3], facing)) {
            std::fprintf(stderr, "%s:%d: expected \"part <slot> <style> down|left|up\"\n", file.c_str(), block.line);
            return false;
        }
        for (std::size_t r = 0; r < block.body.size(); ++r) {
            for (const char key : block.body[r]) {
                if (std::string_view(kRoleKeys).find(key) == std::string_view::npos) {
                    std::fprintf(stderr, "%s:%zu: '%c' is no role key\n", file.c_str(), block.line + r + 1, key);
                    return false;
                }
            }
            // Shorter and empty rows pass; 16 matches Figure::kWidth.
            if (block.body[r].size() > 16) {
                std::fprintf(stderr, "%s:%zu: row wider than a figure\n", file.c_str(), block.line + r + 1);
                return false;
            }
        }
        PartMap map;
        map.rows = block.body;
        map.top = block.intOption("row", 0);
        map.back = block.option("layer").value_or("") == "back";
        const int frame = block.intOption("frame", -1);
        const std::string& slot = block.header[1];
        const std::string& style = block.header[2];
        // A second block with the same key adds a map instead of replacing the first, so one piece
        // can be built from several layers.
        mMaps[Key{slot, style, facing, frame}].push_back(std::move(map));
        auto& styles = mStyles[slot];
        if (std::find(styles.begin(), styles.end(), style) == styles.end()) {
            styles.push_back(style);
        }
    }
    // Whatever a figure wears must show from every side: a piece drawn only from the front would
    // vanish whenever its wearer turns to walk along the street. Up may borrow the down maps.
    for (const auto& [slot, styles] : mStyles) {
        // This walks the styles of earlier load calls too, so a piece needs both facings by the
        // end of the load that first names it. On failure the maps already filed stay.
        for (const std::string& style : styles) {
            for (const Facing facing : {Facing::Down, Facing::Left}) {
                if (!hasMapsFacing(slot, style, facing)) {
                    std::fprintf(stderr, "%s: %s %s has no %s maps\n", file.c_str(), slot.c_str(), style.c_str(),
                                 facing == Facing::Down ? "down" : "left");
                    return false;
                }
            }
        }
    }
    return true;
}

bool FigureParts::hasMapsFacing(const std::string& slot, const std::string& style, Facing facing) const
{
    // Keys sort by slot, style, facing, then frame, and -1 comes before frames 0 to 2. With only
    // frame=0 and frame=2 filed, the search lands on frame 0, so a map for a single walk frame is
    // enough to pass.
    const auto from = mMaps.lower_bound(Key{slot, style, facing, -1});
    return from != mMaps.end() && from->first.slot == slot && from->first.style == style &&
           from->first.facing == facing;
}

bool FigureParts::hasStyle(const std::string& slot, const std::string& style) const
{
    const auto it = mStyles.find(slot);
    return it != mStyles.end() && std::find(it->second.begin(), it->second.end(), style) != it->second.end();
}

std::vector<const PartMap*> FigureParts::maps(const std::string& slot, const std::string& style, Facing facing,
                                              int frame) const
{
    std::vector<const PartMap*> out;
    auto collect = [&](Facing f) {
        // Every-frame maps come out before those of the asked frame, wherever they stood in the
        // file; file order holds within one key. Passing -1 as frame would list the same maps
        // twice.
        for (const int key : {-1, frame}) {
            const auto it = mMaps.find(Key{slot, style, f, key});
            if (it != mMaps.end()) {
                for (const PartMap& m : it->second) {
                    out.push_back(&m);
                }
            }
        }
    };
    collect(facing);
    // The fallback is all or nothing for each frame: if "up" has only a frame=0 map, frame 0 uses
    // that alone and frame 1 takes the down maps.
    if (out.empty() && facing == Facing::Up) {
        collect(Facing::Down);
    }
    return out;
}

} // namespace assetgen

// The paper-doll pieces the walking figures are assembled from, read from the "part" blocks of
// the figure sources:
//
//     part hair short down            (slot, style, facing; rows start at the top of the frame)
//     part legs pants left frame=0    (only for walk frame 0; without frame= it serves all three)
//     part hair long down layer=back  (drawn behind the body)
//
// Every piece has down and left maps (right is left mirrored; up falls back to down).
//
// Maps use role keys (s skin, h hair, a/b/c cloth, m metal, ...) that each figure colours in.
#pragma once

#include "TextBlocks.h"

#include <map>
#include <string>
#include <vector>

namespace assetgen {

enum class Facing { Down, Left, Up };

struct PartMap {
    std::vector<std::string> rows;
    int top = 0; // first frame row the map covers
    bool back = false;
};

class FigureParts final {
public:
    bool load(const std::vector<TextBlock>& blocks, const std::string& file);

    bool hasStyle(const std::string& slot, const std::string& style) const;
    // Maps of a piece for one facing and walk frame, in file order. A piece without maps for
    // "up" uses its "down" maps (hats and the like look the same from behind).
    std::vector<const PartMap*> maps(const std::string& slot, const std::string& style, Facing facing,
                                     int frame) const;

private:
    bool hasMapsFacing(const std::string& slot, const std::string& style, Facing facing) const;

    struct Key {
        std::string slot, style;
        Facing facing;
        int frame; // -1: every frame
        auto operator<=>(const Key&) const = default;
    };
    std::map<Key, std::vector<PartMap>> mMaps;
    std::map<std::string, std::vector<std::string>> mStyles;
};

} // namespace assetgen

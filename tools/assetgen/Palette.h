// A named set of colours keyed by the single characters the pixel maps use.
// '.' and ' ' always mean clear.
#pragma once

#include "Rgba.h"
#include "TextBlocks.h"

#include <array>
#include <map>
#include <optional>
#include <string>

namespace assetgen {

class Palette final {
public:
    void define(char key, Rgba colour);
    bool has(char key) const;
    // Clear for '.', ' ' and unknown keys; callers validate with has() first.
    Rgba colour(char key) const;

    // Reads "palette <name>" blocks whose lines are "<key> #rrggbb"; false (with a message) on errors.
    static bool loadAll(const std::vector<TextBlock>& blocks, const std::string& file,
                        std::map<std::string, Palette>& out);

private:
    std::array<std::optional<Rgba>, 128> mColours{};
};

} // namespace assetgen

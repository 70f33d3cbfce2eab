/*
 * Turns the text blocks of an asset source into colour tables looked up by a single character.
 * loadAll() picks out the palette blocks and fills one table for each name through define().
 * Lookups take the key as an unsigned byte, so a char that is negative where char is signed lands
 * at 128 or above and counts as unknown instead of indexing before the table.
 */
#include "Palette.h"

#include <cstdio>

namespace assetgen {

void Palette::define(char key, Rgba colour)
{
    const auto index = static_cast<unsigned char>(key);
    if (index < mColours.size()) {
        mColours[index] = colour;
    }
}

bool Palette::has(char key) const
{
    const auto index = static_cast<unsigned char>(key);
    return key == '.' || key == ' ' || (index < mColours.size() && mColours[index].has_value());
}

Rgba Palette::colour(char key) const
{
    const auto index = static_cast<unsigned char>(key);
    if (key == '.' || key == ' ' || index >= mColours.size() || !mColours[index]) {
        return {};
    }
    return *mColours[index];
}

bool Palette::loadAll(const std::vector<TextBlock>& blocks, const std::string& file,
                      std::map<std::string, Palette>& out)
{
    for (const TextBlock& block : blocks) {
        if (block.header.empty() || block.header[0] != "palette") {
            continue;
        }
        if (block.header.size() < 2) {
            std::fprintf(stderr, "%s:%d: palette without a name\n", file.c_str(), block.line);
            return false;
        }
        // A second block with the same name adds to the first, and a key defined again takes the
        // later colour.
        Palette& palette = out[block.header[1]];
        int lineNo = block.line;
        for (const std::string& line : block.body) {
            // Counted before any check, so the first body line is reported as block.line + 1.
            ++lineNo;
            const auto words = TextBlocks::splitWords(line);
            const auto colour = words.size() >= 2 ? Rgba::fromHex(words[1]) : std::nullopt;
            if (words.size() < 2 || words[0].size() != 1 || !colour) {
                std::fprintf(stderr, "%s:%d: expected \"<key> #rrggbb\"\n", file.c_str(), lineNo);
                return false;
            }
            palette.define(words[0][0], *colour);
        }
    }
    return true;
}

} // namespace assetgen

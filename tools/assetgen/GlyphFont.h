// The pixel font: glyph maps from the "glyph" blocks of the font source, laid out on the
// 16-column grid of 12 x 14 cells the game's sprite font cuts from, and small captions for the
// contact sheets.
//
//     glyph A         (the block's second word is the character itself; "space" names ' ')
//     .XXXX.
//     XX..XX         ('X' is ink, '.' is clear)
//
#pragma once

#include "Canvas.h"
#include "TextBlocks.h"

#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct GridCell {
    unsigned row = 0;
    unsigned column = 0;
};

class GlyphFont final {
public:
    static constexpr int kCellWidth = 12;
    static constexpr int kCellHeight = 14;
    static constexpr int kColumns = 16;
    static constexpr int kRows = 14;
    // Glyph maps are top-aligned in a box of this many rows (capitals and kana take 8, descenders 2).
    static constexpr int kBoxRows = 10;
    static constexpr int kBoxTop = 3;

    // Where each character sits: printable ASCII by code (the at sign's cell holds the copyright
    // sign), the full-width forms of the JIS X 0201 katakana block in rows 10 to 13.
    static const std::map<std::string, GridCell>& gridMap();
    // The characters of a UTF-8 text, one string each.
    static std::vector<std::string> characters(const std::string& text);

    bool load(const std::vector<TextBlock>& blocks, const std::string& file);
    bool has(const std::string& character) const { return mGlyphs.contains(character); }

    struct Colours {
        Rgba top, bottom, ink;
    };
    // The whole grid; false (with a message) when a mapped character that must show ink has no glyph.
    bool renderGrid(const Colours& colours, Canvas& out) const;
    // A plain caption in one colour at (x, y), glyph advance = glyph width + 1; returns the width.
    int caption(Canvas& canvas, int x, int y, const std::string& text, Rgba colour) const;

private:
    std::map<std::string, std::vector<std::string>> mGlyphs;
};

} // namespace assetgen

// The pixel font: glyph maps from the "glyph" blocks of a font source, laid out on the 16-column
// grid the game's sprite font cuts from (12 x 14 cells, or 9 x 11 for the small numbers), and
// small captions for the contact sheets.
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

// One size of the font: its cell, the box a glyph's rows are top-aligned in, the rows the colour
// ramp runs over from top to bottom, and whether every mapped character must have a glyph.
struct GlyphSize {
    int width, height;
    int boxRows, boxTop;
    int rampRows;
    bool complete;
};

class GlyphFont final {
public:
    static constexpr int kColumns = 16;
    static constexpr int kRows = 14;
    // 12 x 14 cells: capitals and kana 8 rows tall, descenders 2 more. Every mapped character
    // must have a glyph.
    static constexpr GlyphSize kFullSize{12, 14, 10, 3, 8, true};
    // 9 x 11 cells, three quarters of the full ones across: the small numbers, 7 rows tall and
    // centred. Characters without a glyph stay blank.
    static constexpr GlyphSize kSmallSize{9, 11, 7, 2, 7, false};

    explicit GlyphFont(GlyphSize size = kFullSize) : mSize(size) {}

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
    GlyphSize mSize;
    std::map<std::string, std::vector<std::string>> mGlyphs;
};

} // namespace assetgen

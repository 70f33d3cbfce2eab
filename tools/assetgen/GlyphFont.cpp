/*
 * Turns glyphs drawn as rows of '.' and 'X' into a font sheet of equal cells, and also writes
 * plain captions with them. load() fills the glyph table that renderGrid() and caption() read, so
 * it has to run first. The sheet places characters by a fixed code table, with a colour ramp and a
 * rim, while captions set them side by side at their own widths in one flat colour. Both identify
 * a character by its UTF-8 string, not by a code number.
 */
#include "GlyphFont.h"

#include "PixelSprites.h"

#include <cstdio>

namespace assetgen {

namespace {

// Full-width forms of JIS X 0201 codes 0xA1 to 0xDF, in code order.
constexpr const char* kKanaRow =
    "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";

} // namespace

// Splits UTF-8 text by the lead byte alone: "Aア" gives a one-byte and a three-byte string, since ア
// starts with 0xE3. Continuation bytes are not checked, so the text must be well formed; substr()
// shortens a sequence cut off at the end.
std::vector<std::string> GlyphFont::characters(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// Built once, on first use. The high half of a character's code is its row and the low half its
// column: A (0x41) sits in row 4, column 1, and ア (0xB1) in row 11, column 1.
const std::map<std::string, GridCell>& GlyphFont::gridMap()
{
    static const std::map<std::string, GridCell> map = [] {
        std::map<std::string, GridCell> m;
        for (unsigned code = 0x20; code <= 0x7E; ++code) {
            // The cell of code 0x40 is keyed by ©, so the sheet draws the © glyph there and never
            // looks up one named @.
            const std::string key = code == '@' ? std::string("©") : std::string(1, static_cast<char>(code));
            m[key] = GridCell{code / 16, code % 16};
        }
        // The full-width space takes the cell of 0xA0, just before the first kana.
        m["\u3000"] = GridCell{10, 0};
        unsigned code = 0xA1;
        // Codes are handed out by position, so inserting or removing a character in kKanaRow would
        // shift every later one into the wrong cell.
        for (const std::string& kana : characters(kKanaRow)) {
            m[kana] = GridCell{code / 16, code % 16};
            ++code;
        }
        return m;
    }();
    return map;
}

// Blocks of other kinds are skipped. Glyphs add to those already loaded, and a repeated character
// replaces the earlier drawing. After an error, the glyphs read before it remain.
bool GlyphFont::load(const std::vector<TextBlock>& blocks, const std::string& file)
{
    for (const TextBlock& block : blocks) {
        if (block.header.empty() || block.header[0] != "glyph") {
            continue;
        }
        if (block.header.size() != 2 || static_cast<int>(block.body.size()) > mSize.boxRows) {
            std::fprintf(stderr, "%s:%d: expected \"glyph <character>\" and at most %d rows\n", file.c_str(),
                         block.line, mSize.boxRows);
            return false;
        }
        const std::string key = block.header[1] == "space" ? std::string(" ") : block.header[1];
        // The rim adds a pixel on each side; two more keep neighbouring cells from touching.
        for (const std::string& row : block.body) {
            if (static_cast<int>(row.size()) > mSize.width - 4 || row.find_first_not_of(".X") != std::string::npos) {
                std::fprintf(stderr, "%s:%d: glyph %s: rows are '.' and 'X', at most %d wide\n", file.c_str(),
                             block.line, key.c_str(), mSize.width - 4);
                return false;
            }
        }
        mGlyphs[key] = block.body;
    }
    return true;
}

bool GlyphFont::renderGrid(const Colours& colours, Canvas& out) const
{
    out = Canvas(kColumns * mSize.width, kRows * mSize.height);
    for (const auto& [character, cell] : gridMap()) {
        const auto it = mGlyphs.find(character);
        if (it == mGlyphs.end()) {
            // The two spaces may lack a drawing and leave their cells clear. Any other gap is an
            // error only for a size marked complete; the canvas is then left partly drawn.
            if (character == " " || character == "\u3000" || !mSize.complete) {
                continue;
            }
            std::fprintf(stderr, "assetgen: the font has no glyph for \"%s\"\n", character.c_str());
            return false;
        }
        const std::vector<std::string>& rows = it->second;
        // Rows may differ in length, so the widest one sets the centring. An odd remainder goes to
        // the right: 5 pixels in a 12-pixel cell would get 3 on the left and 4 on the right.
        std::size_t width = 0;
        for (const std::string& row : rows) {
            width = std::max(width, row.size());
        }
        Canvas glyph(mSize.width, mSize.height);
        const int left = (mSize.width - static_cast<int>(width)) / 2;
        for (std::size_t y = 0; y < rows.size(); ++y) {
            // The ramp reaches the bottom colour at row rampRows - 1, and lower rows, such as
            // descenders, keep it. With 8 ramp rows, row 7 gives 1.0 and row 8 is capped there.
            // rampRows must be greater than 1 for the division.
            const float t = static_cast<float>(y) / static_cast<float>(mSize.rampRows - 1);
            const Rgba fill = colours.top.mix(colours.bottom, std::min(t, 1.0f));
            for (std::size_t x = 0; x < rows[y].size(); ++x) {
                if (rows[y][x] == 'X') {
                    glyph.set(left + static_cast<int>(x), mSize.boxTop + static_cast<int>(y), fill);
                }
            }
        }
        // The rim is added on the glyph's own canvas once all its pixels are set, so it follows
        // the finished shape and cannot spill into the next cell.
        glyph.addOutline(colours.ink, 1.0f);
        out.draw(glyph, static_cast<int>(cell.column) * mSize.width, static_cast<int>(cell.row) * mSize.height);
    }
    return true;
}

// Returns the distance the pen moved, including the one-pixel gap after the last glyph: widths 5
// and 3 give 6 + 4 = 10. Pixels outside the canvas are dropped, so a tiny scratch canvas is enough
// to measure text.
int GlyphFont::caption(Canvas& canvas, int x, int y, const std::string& text, Rgba colour) const
{
    int pen = x;
    for (const std::string& character : characters(text)) {
        const auto it = mGlyphs.find(character);
        if (it == mGlyphs.end()) {
            // A character without a glyph, which may be the space, draws nothing and moves the pen
            // 4 pixels.
            pen += 4;
            continue;
        }
        std::size_t width = 0;
        for (std::size_t r = 0; r < it->second.size(); ++r) {
            const std::string& row = it->second[r];
            width = std::max(width, row.size());
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (row[c] == 'X') {
                    canvas.set(pen + static_cast<int>(c), y + static_cast<int>(r), colour);
                }
            }
        }
        pen += static_cast<int>(width) + 1;
    }
    return pen - x;
}

} // namespace assetgen

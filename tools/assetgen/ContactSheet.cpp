#include "ContactSheet.h"

#include "Brush.h"

#include <algorithm>

namespace assetgen {

namespace {

constexpr int kSheetWidth = 1280;
constexpr int kCaption = 12;
constexpr int kPad = 6;

// Small frames are blown up further so single pixels can be judged; full screens stay 1:1.
int scaleFor(const Canvas& canvas)
{
    const int longest = std::max(canvas.width(), canvas.height());
    return longest <= 32 ? 4 : longest <= 100 ? 2 : 1;
}

// Caption width with the font's plain captions; measured by drawing into a scratch canvas.
int captionWidth(const GlyphFont& font, const std::string& text)
{
    Canvas scratch(1, 1);
    return font.caption(scratch, 0, 0, text, Rgba{});
}

} // namespace

bool ContactSheet::write(const Atlas& atlas, const GlyphFont& font, const std::string& path)
{
    struct Cell {
        const std::string* name;
        const Canvas* canvas;
        int w, h, x, y, scale;
    };
    std::vector<Cell> cells;
    for (const auto& [name, canvas] : atlas.frames()) {
        const int scale = scaleFor(canvas);
        const int w = std::min(std::max(canvas.width() * scale, captionWidth(font, name)), kSheetWidth - 2 * kPad);
        cells.push_back(Cell{&name, &canvas, w, canvas.height() * scale + kCaption, 0, 0, scale});
    }
    int x = kPad;
    int y = kPad;
    int rowHeight = 0;
    for (Cell& cell : cells) {
        if (x + cell.w + kPad > kSheetWidth) {
            x = kPad;
            y += rowHeight + kPad;
            rowHeight = 0;
        }
        cell.x = x;
        cell.y = y;
        x += cell.w + kPad;
        rowHeight = std::max(rowHeight, cell.h);
    }
    Canvas sheet(kSheetWidth, y + rowHeight + kPad, Rgba{92, 84, 104, 255});
    Brush brush(sheet);
    for (const Cell& cell : cells) {
        // A checker under each frame shows its transparent parts.
        const int scale = cell.scale;
        const int fw = cell.canvas->width() * scale;
        const int fh = cell.canvas->height() * scale;
        for (int j = 0; j < fh; ++j) {
            for (int i = 0; i < fw; ++i) {
                const bool dark = ((i / 8) + (j / 8)) % 2 == 0;
                sheet.set(cell.x + i, cell.y + j, dark ? Rgba{150, 146, 160, 255} : Rgba{176, 172, 186, 255});
            }
        }
        for (int j = 0; j < cell.canvas->height(); ++j) {
            for (int i = 0; i < cell.canvas->width(); ++i) {
                const Rgba p = cell.canvas->at(i, j);
                for (int s = 0; s < scale * scale; ++s) {
                    sheet.blend(cell.x + i * scale + s % scale, cell.y + j * scale + s / scale, p);
                }
            }
        }
        font.caption(sheet, cell.x, cell.y + fh + 1, *cell.name, Rgba{255, 250, 230, 255});
    }
    return sheet.savePng(path);
}

} // namespace assetgen

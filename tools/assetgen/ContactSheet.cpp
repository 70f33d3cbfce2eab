#include "ContactSheet.h"

#include "FramePacker.h"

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
    // Each cell is the enlarged frame with its caption under it, laid out in reading order.
    std::vector<PackedRect> cells;
    for (const auto& [name, canvas] : atlas.frames()) {
        const int scale = scaleFor(canvas);
        const int w = std::min(std::max(canvas.width() * scale, captionWidth(font, name)), kSheetWidth - 2 * kPad);
        cells.push_back(PackedRect{name, 0, 0, w, canvas.height() * scale + kCaption});
    }
    const int height = FramePacker::packRows(cells, kSheetWidth, kPad);
    Canvas sheet(kSheetWidth, height, Rgba{92, 84, 104, 255});
    for (const PackedRect& cell : cells) {
        const Canvas& canvas = atlas.frames().at(cell.name);
        const int scale = scaleFor(canvas);
        const int fw = canvas.width() * scale;
        const int fh = canvas.height() * scale;
        // A checker under each frame shows its transparent parts.
        for (int j = 0; j < fh; ++j) {
            for (int i = 0; i < fw; ++i) {
                const bool dark = ((i / 8) + (j / 8)) % 2 == 0;
                sheet.set(cell.x + i, cell.y + j, dark ? Rgba{150, 146, 160, 255} : Rgba{176, 172, 186, 255});
            }
        }
        for (int j = 0; j < canvas.height(); ++j) {
            for (int i = 0; i < canvas.width(); ++i) {
                const Rgba p = canvas.at(i, j);
                for (int s = 0; s < scale * scale; ++s) {
                    sheet.blend(cell.x + i * scale + s % scale, cell.y + j * scale + s / scale, p);
                }
            }
        }
        font.caption(sheet, cell.x, cell.y + fh + 1, cell.name, Rgba{255, 250, 230, 255});
    }
    return sheet.savePng(path);
}

} // namespace assetgen

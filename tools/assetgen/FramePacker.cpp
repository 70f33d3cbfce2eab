/*
 * Packs rectangles row by row, retrying with doubled widths until the layout is no taller than
 * wide.
 */
#include "FramePacker.h"

#include <algorithm>

namespace assetgen {

int FramePacker::packRows(std::vector<PackedRect>& rects, int width, int gap)
{
    int x = gap;
    int y = gap;
    int rowHeight = 0;
    for (PackedRect& r : rects) {
        // With width 64 and gap 2, rectangles 20 wide land at x 2 and 24; a third at 46 would need
        // 68, so it wraps. The first in a row never wraps, which avoids empty rows.
        if (x + r.w + gap > width && x > gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        r.x = x;
        r.y = y;
        x += r.w + gap;
        rowHeight = std::max(rowHeight, r.h);
    }
    return y + rowHeight + gap;
}

void FramePacker::pack(std::vector<PackedRect>& rects, int& textureWidth, int& textureHeight)
{
    // Tall frames first, then wide ones, then by name: the same input always gives the same layout.
    std::sort(rects.begin(), rects.end(), [](const PackedRect& a, const PackedRect& b) {
        if (a.h != b.h) {
            return a.h > b.h;
        }
        if (a.w != b.w) {
            return a.w > b.w;
        }
        return a.name < b.name;
    });
    int widest = 0;
    for (const PackedRect& r : rects) {
        widest = std::max(widest, r.w + 2 * kGap);
    }
    int width = 64;
    while (width < widest) {
        width *= 2;
    }
    for (;;) {
        const int height = packRows(rects, width, kGap);
        // From width 4096 on, any height is accepted, so the loop ends. Each retry overwrites x
        // and y.
        if (height <= width || width >= 4096) {
            textureWidth = width;
            textureHeight = height;
            return;
        }
        width *= 2;
    }
}

} // namespace assetgen

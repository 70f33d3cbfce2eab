// Places rectangles on one texture: rows of frames sorted by height, a transparent gap between
// neighbours so linear sampling never bleeds one frame into the next. The width is the smallest
// power of two that keeps the texture no taller than it is wide.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct PackedRect {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

class FramePacker final {
public:
    static constexpr int kGap = 2;

    // rects carry name, w and h; x and y are filled in. Returns the texture size.
    static void pack(std::vector<PackedRect>& rects, int& textureWidth, int& textureHeight);
    // Lays the rectangles out in their order, left to right in rows no wider than width, with the
    // gap around and between them; returns the height used.
    static int packRows(std::vector<PackedRect>& rects, int width, int gap);
};

} // namespace assetgen

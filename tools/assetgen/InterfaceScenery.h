// Window furniture: buttons, segment buttons, the rank frames, list rows, the book's tool bar,
// the progress bar pieces and the banner strip. Pieces the game stretches as nine-slices keep
// their middle rows and columns uniform so stretching never smears a detail.
#pragma once

#include "Atlas.h"
#include "Palette.h"

namespace assetgen {

class InterfaceScenery final {
public:
    static bool paint(const Palette& world, Atlas& icons, Atlas& backgrounds);

private:
    static Canvas button(const Palette& world, bool pressed);
    static Canvas segment(const Palette& world, bool selected);
    static Canvas rankFrame(const Palette& world, unsigned rank);
    static Canvas tableCell(const Palette& world);
    static Canvas toolBar(const Palette& world);
    static Canvas progress(bool bar);
    static Canvas adBar(const Palette& world);
};

} // namespace assetgen

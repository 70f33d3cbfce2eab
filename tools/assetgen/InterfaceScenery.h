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
    // A button as it stands, pressed, unavailable (grey, so a player sees at once that it does
    // nothing now) or switched on (green, a setting that is on).
    enum class ButtonLook { kRaised, kPressed, kGreyed, kSwitchedOn };

    static Canvas button(const Palette& world, ButtonLook look);
    static Canvas segment(const Palette& world, bool selected);
    static Canvas rankFrame(const Palette& world, unsigned rank);
    static Canvas tableCell(const Palette& world);
    static Canvas toolBar(const Palette& world);
    static Canvas progress(bool bar);
    static Canvas adBar(const Palette& world);
};

} // namespace assetgen

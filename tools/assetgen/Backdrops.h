// The two full-width pictures: the splash (the young lady's shop on its street in the morning,
// with her and the butler in front) and the expedition backdrop (a road over the meadows that
// the party stands on, with hills and sky for the gauges and the status).
#pragma once

#include "Atlas.h"
#include "Palette.h"

namespace assetgen {

class Backdrops final {
public:
    // lady and butler are standing frames drawn large in front of the shop.
    static bool paint(const Palette& world, const Canvas& lady, const Canvas& butler, Atlas& backgrounds,
                      Atlas& icons);

private:
    static Canvas splash(const Palette& world, const Canvas& lady, const Canvas& butler);
    static Canvas questBackdrop(const Palette& world);
};

} // namespace assetgen

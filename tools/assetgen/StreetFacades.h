// The far side of the street as seen from the shop: a row of houses with their shop windows,
// doors, awnings and signs, a strip of sky over the low roofs and the pavement along their feet.
// It is the upper part of the wall picture, so the shop scene gets it with the wall.
#pragma once

#include "Canvas.h"
#include "Palette.h"

namespace assetgen {

class StreetFacades final {
public:
    static constexpr int kWidth = 320;
    // Down to the kerb; the street's paving tiles show below it.
    static constexpr int kHeight = 104;

    static Canvas paint(const Palette& world);
};

} // namespace assetgen

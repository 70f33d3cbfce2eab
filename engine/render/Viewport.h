// Where the design picture lands in an output of some pixel size: scaled to fit with its aspect
// ratio kept, centred, the rest left as bars (letterbox or pillarbox).
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/base/Types.h"

namespace engine {

struct Viewport {
    float scale = 1;    // pixels per design point
    float left = 0;     // pixels from the output's left edge
    float top = 0;      // pixels from the output's top edge
    Size design;

    // integerScale: whole pixels per point, for crisp pixel art; ignored when even one pixel per
    // point does not fit.
    static Viewport fit(const Size& design, int outputWide, int outputHigh, bool integerScale);

    // Design point (origin lower left) to output pixel (origin upper left).
    Vec2 toPixels(Vec2 point) const {
        return {left + point.x * scale, top + (design.height - point.y) * scale};
    }
    float pixelsWide() const { return design.width * scale; }
    float pixelsHigh() const { return design.height * scale; }
};

} // namespace engine

/*
 * Scales by the tighter of the two axes and halves what is left over on each axis into bars.
 */
#include "engine/render/Viewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

Viewport Viewport::fit(const Size& design, int outputWide, int outputHigh, bool integerScale) {
    Viewport viewport;
    viewport.design = design;
    if (design.width <= 0 || design.height <= 0 || outputWide <= 0 || outputHigh <= 0) return viewport;
    float scale = std::min(static_cast<float>(outputWide) / design.width, static_cast<float>(outputHigh) / design.height);
    // For a 320x180 design in 1000x700 the ratios are 3.125 and 3.89; 3.125 becomes 3, the picture
    // 960x540, left 20 and top 80.
    if (integerScale && scale >= 1) scale = std::floor(scale);
    viewport.scale = scale;
    // Whole-pixel bars, so the picture's edges do not straddle pixels.
    viewport.left = std::floor((static_cast<float>(outputWide) - design.width * scale) / 2);
    viewport.top = std::floor((static_cast<float>(outputHigh) - design.height * scale) / 2);
    return viewport;
}

} // namespace engine

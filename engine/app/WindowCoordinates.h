// Between SDL's window coordinates and design points. The window reports the mouse in its own
// points (origin upper left), which on a high-density screen are fewer than the pixels drawn; the
// design picture sits in those pixels at a whole scale with bars around it (origin lower left).
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include "engine/base/Types.h"
#include "engine/render/Viewport.h"

namespace engine {

class WindowCoordinates final {
public:
    // The window's size in its own points and the renderer's output in pixels; sizes below 1 count
    // as 1, so a window caught mid-resize maps nothing to infinity.
    WindowCoordinates(const Viewport& viewport, int windowWide, int windowHigh, int pixelsWide,
                      int pixelsHigh);

    // A point in the bars lands outside the design rectangle, where no node is hit.
    Vec2 toDesign(float x, float y) const;
    // The way back, for placing things the window system draws (the input method's box).
    Vec2 toWindow(Vec2 design) const;

private:
    Viewport mViewport;
    float mPixelsPerPointX;
    float mPixelsPerPointY;
};

} // namespace engine

/*
 * Both directions pass through output pixels, where the viewport's bars and scale apply.
 */
#include "engine/app/WindowCoordinates.h"

#include <algorithm>

namespace engine {

namespace {
float ratio(int pixels, int points) {
    return static_cast<float>(std::max(pixels, 1)) / static_cast<float>(std::max(points, 1));
}
} // namespace

WindowCoordinates::WindowCoordinates(const Viewport& viewport, int windowWide, int windowHigh, int pixelsWide,
                                     int pixelsHigh)
    : mViewport(viewport), mPixelsPerPointX(ratio(pixelsWide, windowWide)),
      mPixelsPerPointY(ratio(pixelsHigh, windowHigh)) {}

Vec2 WindowCoordinates::toDesign(float x, float y) const {
    const float px = x * mPixelsPerPointX;
    const float py = y * mPixelsPerPointY;
    // With two pixels per point, scale 2, no bars and a design height of 480, window point (100,
    // 50) is pixel (200, 100) and design point (100, 430); subtracting from the height flips the y
    // axis.
    return {(px - mViewport.left) / mViewport.scale,
            mViewport.design.height - (py - mViewport.top) / mViewport.scale};
}

Vec2 WindowCoordinates::toWindow(Vec2 design) const {
    const Vec2 pixels = mViewport.toPixels(design);
    return {pixels.x / mPixelsPerPointX, pixels.y / mPixelsPerPointY};
}

} // namespace engine

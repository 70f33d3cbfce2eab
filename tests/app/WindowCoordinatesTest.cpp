/*
 * Checks the mapping between window points and design points against a table of window sizes. Each
 * case fits the 320 by 480 design into the drawn pixels, builds a WindowCoordinates from the
 * result and maps every listed point to the design and back, so each pair must hold in both
 * directions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/WindowCoordinates.h"

using engine::Size;
using engine::Vec2;
using engine::Viewport;
using engine::WindowCoordinates;

namespace {

const Size kDesign(320, 480);

struct Mapped {
    Vec2 window;  // SDL's coordinates, origin upper left
    Vec2 design;  // origin lower left
};

// Window and pixel sizes are separate because a dense screen draws more pixels than it has points:
// 80 points are 160 pixels there, and at scale 2 that is design x 80.
struct Case {
    const char* what;
    int windowWide, windowHigh;  // in the window's points
    int pixelsWide, pixelsHigh;  // drawn
    std::vector<Mapped> points;
};

TEST(WindowCoordinates, MapsTheWindowOntoTheDesignThroughScaleBarsAndDensityAndBack) {
    // Points on the bars are not clamped. A window 800 wide has bars of (800 - 320) / 2 = 240, so
    // window x 100 is design x -140. The y axis turns over: at scale 2, window y 200 is 480 - 100
    // = 380.
    const Case cases[] = {
        {"scale 1, no bars", 320, 480, 320, 480,
         {{{0, 0}, {0, 480}}, {{320, 480}, {320, 0}}, {{320, 0}, {320, 480}}, {{10, 20}, {10, 460}}}},
        {"scale 2", 640, 960, 640, 960,
         {{{0, 0}, {0, 480}}, {{640, 960}, {320, 0}}, {{100, 200}, {50, 380}}}},
        {"scale 3", 960, 1440, 960, 1440,
         {{{0, 1440}, {0, 0}}, {{960, 1440}, {320, 0}}, {{30, 60}, {10, 460}}}},
        {"bars left and right", 800, 480, 800, 480,
         {{{240, 0}, {0, 480}}, {{560, 480}, {320, 0}}, {{100, 240}, {-140, 240}}, {{700, 240}, {460, 240}}}},
        {"bars above and below", 640, 1100, 640, 1100,
         {{{0, 70}, {0, 480}}, {{640, 1030}, {320, 0}}, {{320, 10}, {160, 510}}, {{320, 1090}, {160, -30}}}},
        {"a size between scales keeps the lower whole one, bars both ways", 1000, 1000, 1000, 1000,
         {{{180, 20}, {0, 480}}, {{820, 980}, {320, 0}}, {{500, 500}, {160, 240}}}},
        {"a dense screen draws two pixels per window point", 320, 480, 640, 960,
         {{{0, 0}, {0, 480}}, {{320, 480}, {320, 0}}, {{80, 120}, {80, 360}}}},
        {"a window of no size maps one to one", 0, 0, 0, 0, {{{5, 5}, {5, 475}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Viewport viewport = Viewport::fit(kDesign, c.pixelsWide, c.pixelsHigh, true);
        const WindowCoordinates mapping(viewport, c.windowWide, c.windowHigh, c.pixelsWide, c.pixelsHigh);
        for (const Mapped& p : c.points) {
            SCOPED_TRACE(testing::Message() << "window (" << p.window.x << ", " << p.window.y << ")");
            const Vec2 design = mapping.toDesign(p.window.x, p.window.y);
            EXPECT_FLOAT_EQ(design.x, p.design.x);
            EXPECT_FLOAT_EQ(design.y, p.design.y);
            const Vec2 window = mapping.toWindow(p.design);
            EXPECT_FLOAT_EQ(window.x, p.window.x);
            EXPECT_FLOAT_EQ(window.y, p.window.y);
        }
    }
}

} // namespace

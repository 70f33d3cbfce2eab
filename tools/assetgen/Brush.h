// Drawing primitives for the painted pieces (backdrops, tiles, window furniture): shapes,
// ordered dithering between two tones, and a repeatable noise so textures never need a random
// generator that could differ between runs.
#pragma once

#include "Canvas.h"

namespace assetgen {

class Brush final {
public:
    explicit Brush(Canvas& canvas) : mCanvas(canvas) {}

    void set(int x, int y, Rgba colour) { mCanvas.set(x, y, colour); }
    void rect(int x, int y, int w, int h, Rgba colour) { mCanvas.fillRect(x, y, w, h, colour); }
    void hline(int x, int y, int w, Rgba colour) { mCanvas.fillRect(x, y, w, 1, colour); }
    void vline(int x, int y, int h, Rgba colour) { mCanvas.fillRect(x, y, 1, h, colour); }
    void line(int x0, int y0, int x1, int y1, Rgba colour);
    void disc(int cx, int cy, int radius, Rgba colour);
    void ellipse(int cx, int cy, int rx, int ry, Rgba colour);
    // A rectangle with corners cut by radius, an optional border of its own colour.
    void roundRect(int x, int y, int w, int h, int radius, Rgba fill);
    void roundFrame(int x, int y, int w, int h, int radius, Rgba border, Rgba fill);
    // Fills the rectangle with a top-to-bottom blend from a to b, dithered on a 4x4 Bayer grid
    // in `steps` bands so it stays flat-shaded pixel art.
    void ditherGradient(int x, int y, int w, int h, Rgba a, Rgba b, int steps);
    // True on the Bayer pattern for level in [0, 1] at (x, y): for hand-placed dither.
    static bool bayer(int x, int y, float level);
    // Repeatable hash noise in [0, 1).
    static float noise(int x, int y, unsigned seed);

private:
    Canvas& mCanvas;
};

} // namespace assetgen

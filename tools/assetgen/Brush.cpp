/*
 * Works out which pixels a shape, blend or pattern covers and plots them through Canvas::set. That
 * call drops whatever falls outside the picture, so the shapes do no clipping of their own. The
 * canvas is held by reference and must outlive the brush. bayer and noise touch no canvas and
 * depend on their arguments alone.
 */
#include "Brush.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace assetgen {

void Brush::line(int x0, int y0, int x1, int y1, Rgba colour)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    // Bresenham's error term: dy is kept negative, so one integer sum serves every direction. Both
    // end points are plotted, and equal ones give a single pixel.
    int err = dx + dy;
    for (;;) {
        mCanvas.set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) {
            return;
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Brush::disc(int cx, int cy, int radius, Rgba colour)
{
    ellipse(cx, cy, radius, radius, colour);
}

void Brush::ellipse(int cx, int cy, int rx, int ry, Rgba colour)
{
    for (int y = -ry; y <= ry; ++y) {
        for (int x = -rx; x <= rx; ++x) {
            // The extra half pixel keeps the tips at full radius inside and avoids dividing by
            // zero when a radius is 0.
            const float fx = static_cast<float>(x) / (static_cast<float>(rx) + 0.5f);
            const float fy = static_cast<float>(y) / (static_cast<float>(ry) + 0.5f);
            if (fx * fx + fy * fy <= 1.0f) {
                mCanvas.set(cx + x, cy + y, colour);
            }
        }
    }
}

void Brush::roundRect(int x, int y, int w, int h, int radius, Rgba fill)
{
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            // Distance into the corner zone, 0 between the corners. With radius 2 the limit is 5,
            // so just the corner pixel (4 + 4 = 8) is cut.
            const int cx = i < radius ? radius - i : (i >= w - radius ? i - (w - radius - 1) : 0);
            const int cy = j < radius ? radius - j : (j >= h - radius ? j - (h - radius - 1) : 0);
            if (cx * cx + cy * cy <= radius * radius + radius / 2) {
                mCanvas.set(x + i, y + j, fill);
            }
        }
    }
}

void Brush::roundFrame(int x, int y, int w, int h, int radius, Rgba border, Rgba fill)
{
    roundRect(x, y, w, h, radius, border);
    roundRect(x + 1, y + 1, w - 2, h - 2, radius > 0 ? radius - 1 : 0, fill);
}

bool Brush::bayer(int x, int y, float level)
{
    static constexpr int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The second modulo keeps the index in 0 to 3 for negative coordinates: -1 becomes 3.
    const int threshold = kMatrix[((y % 4) + 4) % 4][((x % 4) + 4) % 4];
    return level * 16.0f > static_cast<float>(threshold) + 0.5f;
}

void Brush::ditherGradient(int x, int y, int w, int h, Rgba a, Rgba b, int steps)
{
    for (int j = 0; j < h; ++j) {
        const float t = h > 1 ? static_cast<float>(j) / static_cast<float>(h - 1) : 0.0f;
        const float scaled = t * static_cast<float>(steps);
        // The last row has t = 1, which would start a band too many; clamped, it gets within = 1
        // and is pure b. steps must be at least 1.
        const int band = std::min(static_cast<int>(scaled), steps - 1);
        const float within = scaled - static_cast<float>(band);
        const Rgba from = a.mix(b, static_cast<float>(band) / static_cast<float>(steps));
        const Rgba to = a.mix(b, static_cast<float>(band + 1) / static_cast<float>(steps));
        for (int i = 0; i < w; ++i) {
            mCanvas.set(x + i, y + j, bayer(x + i, y + j, within) ? to : from);
        }
    }
}

float Brush::noise(int x, int y, unsigned seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

} // namespace assetgen

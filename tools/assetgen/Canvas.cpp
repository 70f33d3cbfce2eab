/*
 * Stores a picture as one row-major vector of pixels and does the drawing on it. Reads and writes
 * go through at and set, which hold the bounds check, so the larger operations can run past the
 * edges without checks of their own. savePng copies the grid into a temporary SDL surface to write
 * it out.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace assetgen {

// Negative sizes become 0. mPixels is sized from the clamped members, which works because they are
// declared before it.
Canvas::Canvas(int width, int height, Rgba fill)
    : mWidth(std::max(width, 0)), mHeight(std::max(height, 0)),
      mPixels(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight), fill)
{
}

Rgba Canvas::at(int x, int y) const
{
    return contains(x, y) ? mPixels[static_cast<std::size_t>(y * mWidth + x)] : Rgba{};
}

void Canvas::set(int x, int y, Rgba colour)
{
    if (contains(x, y)) {
        mPixels[static_cast<std::size_t>(y * mWidth + x)] = colour;
    }
}

void Canvas::blend(int x, int y, Rgba colour)
{
    if (!contains(x, y) || colour.a == 0) {
        return;
    }
    const Rgba under = at(x, y);
    // A clear target takes the colour as it is, so the hidden colour of a clear pixel does not
    // tint the result.
    if (colour.a == 255 || under.a == 0) {
        set(x, y, colour);
        return;
    }
    const float t = static_cast<float>(colour.a) / 255.0f;
    Rgba out = under.mix(colour, t);
    // Set after the mix, as coverage adds up: 128 over 128 gives 128 + 63 = 191.
    out.a = static_cast<std::uint8_t>(std::min(255, under.a + colour.a * (255 - under.a) / 255));
    set(x, y, out);
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba colour)
{
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            set(i, j, colour);
        }
    }
}

void Canvas::draw(const Canvas& src, int x, int y)
{
    for (int j = 0; j < src.height(); ++j) {
        for (int i = 0; i < src.width(); ++i) {
            blend(x + i, y + j, src.at(i, j));
        }
    }
}

Canvas Canvas::mirrored() const
{
    Canvas out(mWidth, mHeight);
    for (int j = 0; j < mHeight; ++j) {
        for (int i = 0; i < mWidth; ++i) {
            out.set(mWidth - 1 - i, j, at(i, j));
        }
    }
    return out;
}

// The result is w by h even where the rectangle leaves the picture; that part is clear.
Canvas Canvas::cropped(int x, int y, int w, int h) const
{
    Canvas out(w, h);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            out.set(i, j, at(x + i, y + j));
        }
    }
    return out;
}

void Canvas::addOutline(Rgba ink, float inkWeight)
{
    // Neighbours are read from this copy. Reading the canvas being changed would let fresh rim
    // pixels grow a rim of their own.
    const Canvas before = *this;
    const int dx[4] = {0, 0, -1, 1};
    const int dy[4] = {-1, 1, 0, 0};
    for (int j = 0; j < mHeight; ++j) {
        for (int i = 0; i < mWidth; ++i) {
            if (!before.at(i, j).isClear()) {
                continue;
            }
            // The darkest neighbour decides, so a dark part keeps a dark rim next to a light one.
            bool found = false;
            Rgba pick;
            // Above any possible luma, whose largest value is 255 * 10 = 2550, so the first solid
            // neighbour is taken.
            int pickLuma = 1 << 20;
            for (int n = 0; n < 4; ++n) {
                const Rgba c = before.at(i + dx[n], j + dy[n]);
                if (c.a < 128) {
                    continue;
                }
                const int luma = c.r * 3 + c.g * 6 + c.b;
                // On a tie the earlier neighbour stays, in the order up, down, left, right.
                if (luma < pickLuma) {
                    pickLuma = luma;
                    pick = c;
                    found = true;
                }
            }
            if (found) {
                Rgba rim = pick.mix(ink, inkWeight);
                rim.a = 255;
                set(i, j, rim);
            }
        }
    }
}

bool Canvas::hasInk(int x, int y, int w, int h) const
{
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            if (!at(i, j).isClear()) {
                return true;
            }
        }
    }
    return false;
}

bool Canvas::savePng(const std::string& path) const
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, mWidth, mHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        std::fprintf(stderr, "assetgen: cannot make a %dx%d surface: %s\n", mWidth, mHeight, SDL_GetError());
        return false;
    }
    auto* row = static_cast<std::uint8_t*>(surface->pixels);
    // Steps by the pitch, in bytes, because SDL may pad a row beyond four bytes per pixel.
    for (int j = 0; j < mHeight; ++j, row += surface->pitch) {
        for (int i = 0; i < mWidth; ++i) {
            const Rgba c = at(i, j);
            row[i * 4 + 0] = c.r;
            row[i * 4 + 1] = c.g;
            row[i * 4 + 2] = c.b;
            row[i * 4 + 3] = c.a;
        }
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    }
    // Freed after a failed write too, and after the error text has been read.
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace assetgen

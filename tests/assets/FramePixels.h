// Reads the pixels of one atlas frame straight from its texture's surface.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace asset_test {

// Copies single pixels out of an atlas surface by frame-relative coordinates, so tests can compare
// pictures or look for ink; the four bytes match one RGBA32 pixel in memory.
struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

class FramePixels {
public:
    explicit FramePixels(const engine::SpriteFrame& frame)
        : mSurface(frame.getTexture()->getSurface()), mLeft(static_cast<int>(frame.getRect().origin.x)),
          mTop(static_cast<int>(frame.getRect().origin.y)), mWidth(static_cast<int>(frame.getRect().size.width)),
          mHeight(static_cast<int>(frame.getRect().size.height))
    {
    }

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    // (x, y) from the frame's top left; the textures are RGBA32.
    Rgba at(int x, int y) const
    {
        // The pitch is in bytes and may include padding, so rows are stepped by it, not by width
        // times 4. x and y must lie inside the frame.
        const auto* row = static_cast<const std::uint8_t*>(mSurface->pixels) + (mTop + y) * mSurface->pitch;
        Rgba p;
        std::memcpy(&p, row + (mLeft + x) * 4, 4);
        return p;
    }
    // Nonzero alpha counts as ink, however faint; a zero w or h gives false.
    bool hasInk(int x, int y, int w, int h) const
    {
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) {
                if (at(i, j).a != 0) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    // Borrowed from the frame's texture, which must outlive this object.
    const SDL_Surface* mSurface;
    int mLeft, mTop, mWidth, mHeight;
};

} // namespace asset_test

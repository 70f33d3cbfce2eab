// Pixel data of one image, as an RGBA surface, and the GPU copies made from it.
//
// A texture is drawn by any number of SDL renderers (a window and the software screenshot renderer
// at the same time); each gets its own SDL_Texture, made on first use and cached. A picture read
// from a file is decoded on a worker thread from the moment it is made (its size comes from the
// file's header) and its pixels are waited for only when first needed; once a window's renderer
// holds its copy they are let go, and decoded again from the file's bytes if another renderer (a
// screenshot) asks for them. Texture
// coordinates run from (0, 0) at the top-left texel to (1, 1) at the bottom-right, the row order
// of the image file. One texel is one design point.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <future>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture final : public Ref {
public:
    enum class Filter { kNearest, kLinear };
    // What a renderer's copy leaves of the pixels: a window's renderer keeps its copies as long as
    // the texture lives, a screenshot's goes away with the picture.
    enum class Upload { kKeepPixels, kLetPixelsGo };

    // Adopts the surface (converted to RGBA32 when it has another format). Null for a null surface.
    static Texture* createWithSurface(SDL_Surface* surface);
    // A PNG file held in memory, decoding on a worker thread; null when the bytes are not a PNG
    // picture. A picture damaged past its header draws nothing (an error-log line says so).
    static Texture* createWithImageData(std::string bytes);
    ~Texture() override;

    int getPixelsWide() const;
    int getPixelsHigh() const;
    Size getContentSize() const;

    // Unfiltered sampling: pixel art stays sharp when scaled.
    void setAliasTexParameters() { setFilter(Filter::kNearest); }
    // Filtered (bilinear) sampling, the default.
    void setAntiAliasTexParameters() { setFilter(Filter::kLinear); }
    void setFilter(Filter filter);
    Filter getFilter() const { return mFilter; }

    // The pixels (waited for, or decoded again when they were let go); null for a damaged picture.
    const SDL_Surface* getSurface() const { return pixels(); }
    // Whether decoded pixels are in memory now (not while decoding, nor once they were let go).
    bool holdsPixels() const { return mSurface != nullptr; }
    // The copy of this texture for the renderer, made on first call; null when SDL refuses or the
    // picture is damaged.
    SDL_Texture* textureForRenderer(SDL_Renderer* renderer, Upload upload = Upload::kKeepPixels) const;
    // Drops the copies every live texture holds for a renderer that is about to be destroyed, so a
    // later renderer at the same address never receives a dangling one.
    static void forgetRenderer(SDL_Renderer* renderer);

private:
    explicit Texture(SDL_Surface* rgbaSurface);
    Texture(int wide, int high, std::future<SDL_Surface*> pixels, std::shared_ptr<const std::string> encoded);
    SDL_Surface* pixels() const;
    void applyFilter(SDL_Texture* texture) const;

    int mWide;
    int mHigh;
    mutable SDL_Surface* mSurface;
    mutable std::future<SDL_Surface*> mDecoding;
    // The file's bytes, for decoding again; null for a surface handed in, which is never let go.
    std::shared_ptr<const std::string> mEncoded;
    mutable bool mDamaged = false;
    Filter mFilter = Filter::kLinear;
    mutable std::vector<std::pair<SDL_Renderer*, SDL_Texture*>> mCopies;
};

} // namespace engine

// Pixel data of one image, kept in memory as an RGBA surface, and the GPU copies made from it.
//
// A texture is drawn by any number of SDL renderers (a window and the software screenshot renderer
// at the same time); each gets its own SDL_Texture, made on first use and cached. Texture
// coordinates run from (0, 0) at the top-left texel to (1, 1) at the bottom-right, the row order
// of the image file. One texel is one design point.
#pragma once

#include "engine/core/SceneGraphGuard.h"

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

    // Adopts the surface (converted to RGBA32 when it has another format). Null for a null surface.
    static Texture* createWithSurface(SDL_Surface* surface);
    // Decodes an image file held in memory (PNG and the other formats SDL_image reads).
    static Texture* createWithImageData(const std::string& bytes);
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

    const SDL_Surface* getSurface() const { return mSurface; }
    // The copy of this texture for the renderer, made on first call; null when SDL refuses.
    SDL_Texture* textureForRenderer(SDL_Renderer* renderer) const;
    // Drops the copies every live texture holds for a renderer that is about to be destroyed, so a
    // later renderer at the same address never receives a dangling one.
    static void forgetRenderer(SDL_Renderer* renderer);

private:
    explicit Texture(SDL_Surface* rgbaSurface);
    void applyFilter(SDL_Texture* texture) const;

    SDL_Surface* mSurface;
    Filter mFilter = Filter::kLinear;
    mutable std::vector<std::pair<SDL_Renderer*, SDL_Texture*>> mCopies;
};

} // namespace engine

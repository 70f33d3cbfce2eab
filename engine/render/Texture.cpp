/*
 * Keeps a picture's pixels and, for each renderer that draws it, an SDL texture made from them at
 * first use. The pixels come from a surface given at creation, from a decode delivered through a
 * future, or from decoding the kept bytes again; pixels() chooses among these. textureForRenderer
 * uploads them, remembers the copy and may then free the surface. Nothing here takes a lock, so
 * calls that touch the shared list or one texture's caches must not overlap between threads.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/ImageCodec.h"

namespace engine {

namespace {
// Every texture alive, so that a renderer going away can take its copies back from all of them.
// Never destroyed: textures kept by the process-wide caches (frames, images) die while the program
// exits, after a list with static lifetime could already be gone.
std::vector<Texture*>& liveTextures() {
    static auto* textures = new std::vector<Texture*>();
    return *textures;
}
} // namespace

Texture* Texture::createWithSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    // Takes over the caller's surface: it is kept by the texture or freed after the conversion,
    // even when that fails.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return nullptr;
    }
    auto* texture = new Texture(rgba);
    texture->autorelease();
    return texture;
}

Texture* Texture::createWithImageData(std::string bytes) {
    auto encoded = std::make_shared<const std::string>(std::move(bytes));
    std::optional<ImageCodec::Pending> picture = ImageCodec::decodeSoon(encoded);
    if (!picture) return nullptr;
    // The size is known before the pixels are, so the texture can be measured and laid out while
    // decoding is still pending.
    auto* texture = new Texture(picture->wide, picture->high, std::move(picture->pixels), std::move(encoded));
    texture->autorelease();
    return texture;
}

Texture::Texture(SDL_Surface* rgbaSurface) : mWide(rgbaSurface->w), mHigh(rgbaSurface->h), mSurface(rgbaSurface) {
    liveTextures().push_back(this);
}

Texture::Texture(int wide, int high, std::future<SDL_Surface*> pixels, std::shared_ptr<const std::string> encoded)
    : mWide(wide), mHigh(high), mSurface(nullptr), mDecoding(std::move(pixels)), mEncoded(std::move(encoded)) {
    liveTextures().push_back(this);
}

Texture::~Texture() {
    for (auto& copy : mCopies) SDL_DestroyTexture(copy.second);
    // A future still valid was never collected, so its surface has no other owner; get() waits for
    // the decode to finish first.
    if (mDecoding.valid()) SDL_FreeSurface(mDecoding.get());
    SDL_FreeSurface(mSurface);
    auto& live = liveTextures();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

SDL_Surface* Texture::pixels() const {
    // Damage is remembered, so a bad picture is decoded and logged once.
    if (mSurface || mDamaged) return mSurface;
    // get() empties the future, so a later call, after the surface was let go, decodes mEncoded.
    // Those bytes exist then, because textureForRenderer lets go only of surfaces that have them.
    mSurface = mDecoding.valid() ? mDecoding.get() : ImageCodec::decode(*mEncoded);
    // A header that promised another size is as damaged as pixels that cannot be read.
    if (mSurface && (mSurface->w != mWide || mSurface->h != mHigh)) {
        SDL_FreeSurface(mSurface);
        mSurface = nullptr;
    }
    if (!mSurface) {
        mDamaged = true;
        ENGINE_LOG_ERROR("a picture of %d x %d cannot be decoded", mWide, mHigh);
    }
    return mSurface;
}

int Texture::getPixelsWide() const { return mWide; }

int Texture::getPixelsHigh() const { return mHigh; }

Size Texture::getContentSize() const { return {static_cast<float>(mWide), static_cast<float>(mHigh)}; }

void Texture::setFilter(Filter filter) {
    mFilter = filter;
    // Copies already made are updated here; later ones get the filter in textureForRenderer.
    for (auto& copy : mCopies) applyFilter(copy.second);
}

void Texture::applyFilter(SDL_Texture* texture) const {
    SDL_SetTextureScaleMode(texture, mFilter == Filter::kNearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

SDL_Texture* Texture::textureForRenderer(SDL_Renderer* renderer, Upload upload) const {
    for (auto& copy : mCopies) {
        // A known renderer is served without calling pixels(), so a surface let go earlier is not
        // decoded again.
        if (copy.first == renderer) return copy.second;
    }
    SDL_Surface* source = pixels();
    if (!source) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, source);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    applyFilter(texture);
    mCopies.emplace_back(renderer, texture);
    // Without encoded bytes the surface is the only source for another renderer's copy, so it
    // stays whatever the caller asked.
    if (upload == Upload::kLetPixelsGo && mEncoded) {
        SDL_FreeSurface(mSurface);
        mSurface = nullptr;
    }
    return texture;
}

// Call this before SDL_DestroyRenderer, which frees the renderer's textures itself and would leave
// dangling pointers in mCopies.
void Texture::forgetRenderer(SDL_Renderer* renderer) {
    for (Texture* texture : liveTextures()) {
        auto& copies = texture->mCopies;
        // Destroying comes before remove_if, which leaves unspecified values in the tail it cuts
        // off.
        for (auto& copy : copies) {
            if (copy.first == renderer) SDL_DestroyTexture(copy.second);
        }
        copies.erase(std::remove_if(copies.begin(), copies.end(),
                                    [renderer](const auto& copy) { return copy.first == renderer; }),
                     copies.end());
    }
}

} // namespace engine

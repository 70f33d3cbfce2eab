/*
 * Keeps an image as one RGBA surface in memory and uploads it to a renderer only when that
 * renderer first asks for it. Both factories end in the private constructor, which enters the
 * texture in a process-wide list; the destructor takes it out again. Through that list
 * forgetRenderer reaches the copies of textures it was never handed, and it has to run while the
 * renderer still exists, because SDL frees a renderer's textures along with it.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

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
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        // The conversion made a new surface, so the adopted one is freed here, even when the
        // conversion failed. Either way the caller must not use it again.
        SDL_FreeSurface(surface);
        if (!rgba) return nullptr;
    }
    auto* texture = new Texture(rgba);
    texture->autorelease();
    return texture;
}

Texture* Texture::createWithImageData(const std::string& bytes) {
    if (bytes.empty()) return nullptr;
    // The stream reads the string's bytes in place; decoding ends before this function returns, so
    // they need not live longer.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return nullptr;
    // The 1 has SDL_image close the stream, on failure too.
    return createWithSurface(IMG_Load_RW(stream, 1));
}

Texture::Texture(SDL_Surface* rgbaSurface) : mSurface(rgbaSurface) { liveTextures().push_back(this); }

Texture::~Texture() {
    for (auto& copy : mCopies) SDL_DestroyTexture(copy.second);
    SDL_FreeSurface(mSurface);
    auto& live = liveTextures();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

int Texture::getPixelsWide() const { return mSurface->w; }

int Texture::getPixelsHigh() const { return mSurface->h; }

Size Texture::getContentSize() const {
    return {static_cast<float>(mSurface->w), static_cast<float>(mSurface->h)};
}

void Texture::setFilter(Filter filter) {
    mFilter = filter;
    // Copies made later pick the filter up in textureForRenderer.
    for (auto& copy : mCopies) applyFilter(copy.second);
}

void Texture::applyFilter(SDL_Texture* texture) const {
    SDL_SetTextureScaleMode(texture, mFilter == Filter::kNearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

SDL_Texture* Texture::textureForRenderer(SDL_Renderer* renderer) const {
    for (auto& copy : mCopies) {
        if (copy.first == renderer) return copy.second;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, mSurface);
    // A failed upload is not cached, so the next call tries again.
    if (!texture) return nullptr;
    // SDL would otherwise carry over the surface's own blend mode.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    applyFilter(texture);
    mCopies.emplace_back(renderer, texture);
    return texture;
}

void Texture::forgetRenderer(SDL_Renderer* renderer) {
    for (Texture* texture : liveTextures()) {
        auto& copies = texture->mCopies;
        for (auto& copy : copies) {
            if (copy.first == renderer) SDL_DestroyTexture(copy.second);
        }
        // The textures are destroyed before this step because remove_if leaves unspecified values
        // behind the kept pairs.
        copies.erase(std::remove_if(copies.begin(), copies.end(),
                                    [renderer](const auto& copy) { return copy.first == renderer; }),
                     copies.end());
    }
}

} // namespace engine

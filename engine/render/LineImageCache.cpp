#include "engine/render/LineImageCache.h"

namespace engine {

namespace {

size_t bytesOf(const SDL_Surface* surface) { return static_cast<size_t>(surface->pitch) * surface->h; }

std::uint32_t packed(SDL_Color color) {
    return (std::uint32_t{color.r} << 24) | (std::uint32_t{color.g} << 16) | (std::uint32_t{color.b} << 8) | color.a;
}

} // namespace

LineImageCache::LineImageCache(size_t byteBudget) : mBudget(byteBudget) {}

LineImageCache::~LineImageCache() {
    for (Kept& kept : mByUse) SDL_FreeSurface(kept.surface);
}

SDL_Surface* LineImageCache::image(const FontChain& fonts, const std::string& line, SDL_Color color) {
    Key key{fonts.primary(), packed(color), line};
    auto found = mIndex.find(key);
    if (found != mIndex.end()) {
        mByUse.splice(mByUse.begin(), mByUse, found->second);
        return found->second->surface;
    }
    if (fonts.empty() || line.empty()) return nullptr;
    SDL_Surface* surface = fonts.render(line, color);
    if (!surface) return nullptr;
    // Copied, not blended, where it is put: a transparent canvas would darken the glyph edges.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    mByUse.push_front({std::move(key), surface});
    mIndex.emplace(mByUse.front().key, mByUse.begin());
    mBytes += bytesOf(surface);
    evictBeyondBudget();
    return surface;
}

void LineImageCache::evictBeyondBudget() {
    // The newest picture stays even when it alone is over the budget: the caller is about to use it.
    while (mBytes > mBudget && mByUse.size() > 1) {
        Kept& oldest = mByUse.back();
        mBytes -= bytesOf(oldest.surface);
        SDL_FreeSurface(oldest.surface);
        mIndex.erase(oldest.key);
        mByUse.pop_back();
    }
}

} // namespace engine

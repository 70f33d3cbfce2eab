// Lines of text drawn by a font, kept so that a text shown again is not drawn again.
//
// A label that changes back and forth, a list scrolled to and fro, a window opened again: each
// would render the same glyphs once more. The pictures are white (labels tint them) in any colour
// asked for, each kept under its font, colour and text; the least recently used go first once the
// pictures together pass the budget.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <SDL_ttf.h>

#include "engine/render/FontChain.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>

namespace engine {

class LineImageCache final {
public:
    explicit LineImageCache(size_t byteBudget);
    ~LineImageCache();
    LineImageCache(const LineImageCache&) = delete;
    LineImageCache& operator=(const LineImageCache&) = delete;

    // The line drawn with its alpha kept (a surface with no blending of its own), or null when the font
    // cannot draw it. Owned by the cache and valid until the next call.
    // Kept under the chain's first font, which decides the rest of the chain.
    SDL_Surface* image(const FontChain& fonts, const std::string& line, SDL_Color color);
    size_t size() const { return mIndex.size(); }

private:
    using Key = std::tuple<TTF_Font*, std::uint32_t, std::string>;
    struct Kept {
        Key key;
        SDL_Surface* surface;
    };

    void evictBeyondBudget();

    size_t mBudget;
    size_t mBytes = 0;
    // Most recently used first.
    std::list<Kept> mByUse;
    std::map<Key, std::list<Kept>::iterator> mIndex;
};

} // namespace engine

// The fonts one label's text is drawn in, best first: each character comes from the first font that
// has a glyph for it, so a mark the first font lacks (【】, ♪, ～ in some Japanese faces) is drawn
// from the next rather than shown as an empty box. Lines are measured and drawn run by run, each
// run in one font, on the first font's baseline; the first font gives the line height.
//
// A horizontal bar (U+2015) is drawn with the same font's em dash when that one fills its whole
// advance and is as wide: a row of bars ("――") then reads as one line, as it is meant, instead of
// dashes with gaps. The text itself is not changed, and neither are the widths.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <SDL_ttf.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FontChain final {
public:
    struct Run {
        TTF_Font* font;
        std::string text;
    };

    // Opens a font of the chain the first time a glyph is looked for in it (a large fallback file is
    // read only by a text that needs it); null when it cannot be opened.
    using Opener = std::function<TTF_Font*()>;

    FontChain() = default;
    explicit FontChain(std::vector<TTF_Font*> fonts);
    FontChain(TTF_Font* primary, std::vector<Opener> fallbacks);

    // Null when the chain is empty.
    TTF_Font* primary() const { return mPrimary; }
    bool empty() const { return !mPrimary; }
    // The fonts of the chain, the fallbacks opened as they are counted.
    size_t size() const { return mPrimary ? 1 + mFallbacks.size() : 0; }

    // Whether some font of the chain has a glyph for the code point.
    bool covers(char32_t codePoint) const;
    // The line cut where the drawing font changes; characters no font has stay with the first.
    std::vector<Run> runs(const std::string& line) const;
    // In pixels. Kept per text: wrapping measures the same beginnings of a paragraph again and
    // again, and scenes built anew lay out the same texts, each a shaping through the font engine.
    int width(const std::string& line) const;
    int height() const;
    int lineSkip() const;
    // The line drawn in the colour, its alpha kept; null when nothing can be drawn.
    SDL_Surface* render(const std::string& line, SDL_Color color) const;

private:
    TTF_Font* fontFor(char32_t codePoint) const;
    // The fallback at `index`, opened on first use.
    TTF_Font* fallback(size_t index) const;

    int measure(const std::string& line) const;

    TTF_Font* mPrimary = nullptr;
    std::vector<Opener> mFallbacks;
    mutable std::vector<TTF_Font*> mOpened;
    mutable std::vector<bool> mTried;
    mutable std::unordered_map<std::string, int> mWidths;
};

} // namespace engine

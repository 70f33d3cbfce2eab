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

#include <string>
#include <vector>

namespace engine {

class FontChain final {
public:
    struct Run {
        TTF_Font* font;
        std::string text;
    };

    FontChain() = default;
    explicit FontChain(std::vector<TTF_Font*> fonts);

    // Null when the chain is empty.
    TTF_Font* primary() const { return mFonts.empty() ? nullptr : mFonts.front(); }
    bool empty() const { return mFonts.empty(); }
    const std::vector<TTF_Font*>& fonts() const { return mFonts; }

    // Whether some font of the chain has a glyph for the code point.
    bool covers(char32_t codePoint) const;
    // The line cut where the drawing font changes; characters no font has stay with the first.
    std::vector<Run> runs(const std::string& line) const;
    // In pixels.
    int width(const std::string& line) const;
    int height() const;
    int lineSkip() const;
    // The line drawn in the colour, its alpha kept; null when nothing can be drawn.
    SDL_Surface* render(const std::string& line, SDL_Color color) const;

private:
    TTF_Font* fontFor(char32_t codePoint) const;

    std::vector<TTF_Font*> mFonts;
};

} // namespace engine

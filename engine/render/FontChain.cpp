/*
 * Turns a line of UTF-8 into runs of one font each, then measures or draws those runs. `runs`
 * decodes one code point at a time and asks `fontFor`, which tries the primary font first and
 * opens fallbacks only as it reaches them. `measure` and `render` both start from that cut, so
 * they agree on which font and which dash each character gets. Opened fallbacks and measured
 * widths are kept in mutable members, so even const calls change the chain. The chain closes none
 * of its fonts.
 */
#include "engine/render/FontChain.h"

#include <algorithm>
#include <utility>

#include "engine/base/SlicedWork.h"

namespace engine {

namespace {

constexpr char32_t kHorizontalBar = 0x2015;
constexpr char32_t kEmDash = 0x2014;

// The code point at `at` and the bytes it takes; a broken sequence counts as one byte of U+FFFD.
std::pair<char32_t, size_t> decode(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's high bits give the length: 0xE3 >> 4 is 0xE, so three bytes. A stray
    // continuation byte (0x80 to 0xBF) matches no case and gives 0.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size()) return {0xFFFD, 1};
    // The mask keeps the lead byte's payload bits: for three bytes 0x7F >> 3 is 0x0F, so E3 80 90
    // starts as 3 and the loop builds 0x3010 (【).
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {0xFFFD, 1};
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    return {codePoint, length};
}

// The dash a bar is drawn with in this font, when that dash fills its advance as wide as the bar.
bool emDashJoins(TTF_Font* font) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, barAdvance = 0, dashAdvance = 0;
    if (!TTF_GlyphIsProvided32(font, kEmDash) ||
        TTF_GlyphMetrics32(font, kHorizontalBar, &minX, &maxX, &minY, &maxY, &barAdvance) != 0 ||
        TTF_GlyphMetrics32(font, kEmDash, &minX, &maxX, &minY, &maxY, &dashAdvance) != 0) {
        return false;
    }
    // The box tested is the dash's, since the second metrics call overwrote the bar's. With an
    // advance of 24, a dash from 0 to 24 joins its neighbour, while one from 1 to 23 would leave a
    // gap. Equal advances keep the line's width unchanged by the swap.
    return dashAdvance == barAdvance && minX <= 0 && maxX >= dashAdvance;
}

constexpr const char* kEmDashText = "\u2014";

constexpr size_t kWidthsKept = 8192;

} // namespace

FontChain::FontChain(std::vector<TTF_Font*> fonts) {
    // Nulls go first, so that `front()` is a font that did open.
    std::erase(fonts, nullptr);
    if (fonts.empty()) return;
    mPrimary = fonts.front();
    // Fonts already open are wrapped as openers, so both constructors feed the same `fallback`
    // path. The pointer is captured by value because the vector ends with this constructor.
    for (size_t i = 1; i < fonts.size(); ++i) mFallbacks.push_back([font = fonts[i]] { return font; });
    mOpened.assign(mFallbacks.size(), nullptr);
    mTried.assign(mFallbacks.size(), false);
}

// The two vectors are sized from the member, not from the parameter, which may have been moved
// from. This relies on `mFallbacks` being declared before them. Without a primary the fallbacks
// are dropped and the chain is empty.
FontChain::FontChain(TTF_Font* primary, std::vector<Opener> fallbacks)
    : mPrimary(primary), mFallbacks(primary ? std::move(fallbacks) : std::vector<Opener>()),
      mOpened(mFallbacks.size(), nullptr), mTried(mFallbacks.size(), false) {}

TTF_Font* FontChain::fallback(size_t index) const {
    if (!mTried[index]) {
        // Tried is tracked apart from the pointer because null is also a result: a font that
        // failed to open is not asked for again.
        mTried[index] = true;
        mOpened[index] = mFallbacks[index]();
    }
    return mOpened[index];
}

// Null only for an empty chain. A code point that no font has opens every fallback on the way and
// then comes back to the primary.
TTF_Font* FontChain::fontFor(char32_t codePoint) const {
    if (!mPrimary || TTF_GlyphIsProvided32(mPrimary, codePoint)) return mPrimary;
    for (size_t i = 0; i < mFallbacks.size(); ++i) {
        TTF_Font* font = fallback(i);
        if (font && TTF_GlyphIsProvided32(font, codePoint)) return font;
    }
    return mPrimary;
}

bool FontChain::covers(char32_t codePoint) const {
    TTF_Font* font = fontFor(codePoint);
    // Asked again because `fontFor` also returns the primary when no font has the glyph.
    return font && TTF_GlyphIsProvided32(font, codePoint) != 0;
}

std::vector<FontChain::Run> FontChain::runs(const std::string& line) const {
    std::vector<Run> cut;
    if (!mPrimary) return cut;
    for (size_t at = 0; at < line.size();) {
        const auto [codePoint, length] = decode(line, at);
        TTF_Font* font = fontFor(codePoint);
        // A new run starts only when the font changes: "ab【c" with 【 missing from the primary and
        // found in a fallback gives "ab", "【" and "c".
        if (cut.empty() || cut.back().font != font) cut.push_back({font, ""});
        // The font was chosen for the bar itself, so the swap to a dash never moves the character
        // to another font.
        const bool joined = codePoint == kHorizontalBar && emDashJoins(font);
        cut.back().text.append(joined ? std::string(kEmDashText) : line.substr(at, length));
        at += length;
    }
    return cut;
}

int FontChain::width(const std::string& line) const {
    const auto kept = mWidths.find(line);
    if (kept != mWidths.end()) return kept->second;
    // Forgotten all at once past a few screens' worth of texts: a cheap bound, soon refilled.
    if (mWidths.size() >= kWidthsKept) mWidths.clear();
    // Many new texts measured at once (a long text broken into lines) are measured over several
    // frames: nothing else of the game runs in between.
    SlicedWork::pausePoint();
    const int wide = measure(line);
    // The text alone is enough as a key, because one chain stands for one fixed set of fonts.
    mWidths.emplace(line, wide);
    return wide;
}

int FontChain::measure(const std::string& line) const {
    int total = 0;
    for (const Run& run : runs(line)) {
        int wide = 0, high = 0;
        if (TTF_SizeUTF8(run.font, run.text.c_str(), &wide, &high) == 0) total += wide;
    }
    return total;
}

int FontChain::height() const { return primary() ? TTF_FontHeight(primary()) : 0; }

int FontChain::lineSkip() const { return primary() ? TTF_FontLineSkip(primary()) : 0; }

SDL_Surface* FontChain::render(const std::string& line, SDL_Color color) const {
    const std::vector<Run> cut = runs(line);
    if (cut.empty()) return nullptr;
    // The usual case of one font needs no canvas; the caller gets that surface directly.
    if (cut.size() == 1) return TTF_RenderUTF8_Blended(cut.front().font, cut.front().text.c_str(), color);
    std::vector<SDL_Surface*> drawn;
    int wide = 0;
    for (const Run& run : cut) {
        drawn.push_back(TTF_RenderUTF8_Blended(run.font, run.text.c_str(), color));
        if (drawn.back()) wide += drawn.back()->w;
    }
    SDL_Surface* canvas = wide > 0 ? SDL_CreateRGBSurfaceWithFormat(0, wide, height(), 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    const int baseline = TTF_FontAscent(primary());
    int x = 0;
    for (size_t i = 0; i < cut.size(); ++i) {
        // A run that could not be drawn takes no room, matching the sum of widths above.
        if (!drawn[i]) continue;
        if (canvas) {
            // Copied: the runs do not overlap, and blending onto the clear canvas would darken edges.
            SDL_SetSurfaceBlendMode(drawn[i], SDL_BLENDMODE_NONE);
            // Lines up the baselines: with ascents of 20 for the primary and 18 for this run's
            // font, the run is placed 2 pixels down. The canvas is only as high as the primary
            // font, so whatever reaches beyond it is clipped.
            SDL_Rect place{x, baseline - TTF_FontAscent(cut[i].font), drawn[i]->w, drawn[i]->h};
            SDL_BlitSurface(drawn[i], nullptr, canvas, &place);
        }
        x += drawn[i]->w;
        // Freed here even when there is no canvas, which is why the loop runs in that case too.
        SDL_FreeSurface(drawn[i]);
    }
    return canvas;
}

} // namespace engine

/*
 * Lays text out in points and turns it into a texture only when it is drawn. A change of text,
 * font, size or dimensions goes through `relayout`, which breaks the lines, sets the content size
 * and drops the texture; a change of alignment only marks the pixels as stale. `draw` compares the
 * renderer's scale with `mRasterScale` and calls `rasterize` when they differ, which draws the
 * stored lines again with a font opened at that scale. A raster scale of 0 means "to be made", and
 * `draw` never accepts 0 as a real scale.
 */
#include "engine/render/LabelTTF.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/SlicedWork.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr float kDefaultFontSize = 12;

// Rounded to the nearest whole pixel and at least 1: 12 points at 1.5 give 18, and 0.3 points at 1
// give 1 instead of 0.
int pixelSize(float points, float scale) { return std::max(1, static_cast<int>(std::lround(points * scale))); }

int textHeight(const FontChain& fonts, size_t lines) {
    if (lines == 0) return 0;
    // The last line counts with its full height, not its skip: three lines with a skip of 20 and a
    // height of 24 take 2 * 20 + 24 = 64.
    return fonts.lineSkip() * static_cast<int>(lines - 1) + fonts.height();
}

} // namespace

LabelTTF::LabelTTF(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                   TextHAlignment hAlignment, TextVAlignment vAlignment)
    : mText(text), mFontName(fontName), mFontSize(fontSize), mDimensions(dimensions), mHAlignment(hAlignment),
      mVAlignment(vAlignment) {
    setAnchorPoint({0.5f, 0.5f});
    // Done at once, so that a new label has its lines and content size before it is ever drawn.
    relayout();
}

LabelTTF* LabelTTF::create() { return create("", FontCache::defaultFontName(), kDefaultFontSize); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::kCenter);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createAutoreleased<LabelTTF>(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

void LabelTTF::setString(const std::string& text) {
    // Setting the same value again is free: the lines, the texture and the kept scale all stay.
    if (text == mText) return;
    mText = text;
    relayout();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == mFontName) return;
    mFontName = fontName;
    relayout();
}

void LabelTTF::setFontSize(float fontSize) {
    if (fontSize == mFontSize) return;
    mFontSize = fontSize;
    relayout();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == mDimensions) return;
    mDimensions = dimensions;
    relayout();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == mHAlignment) return;
    mHAlignment = alignment;
    // Alignment moves lines inside the canvas but changes neither the breaks nor the content size,
    // so no new layout is needed; the next `draw` makes the pixels again.
    mRasterScale = 0;
    notePictureChange();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == mVAlignment) return;
    mVAlignment = alignment;
    mRasterScale = 0;
    notePictureChange();
}

void LabelTTF::relayout() {
    // Many labels laid out at once are laid out over several frames: nothing else of the game runs
    // in between.
    SlicedWork::pausePoint();
    notePictureChange();
    mRasterScale = 0;
    mTexture = nullptr;
    // Taken after the pause above, so the reference is not held across it.
    const FontChain& fonts = FontCache::getInstance()->chainFor(mFontName, pixelSize(mFontSize, 1));
    // The breaks are decided once, at one pixel per point, so the text reads the same at every scale.
    mLines = mText.empty() ? std::vector<std::string>() : TextLayout::breakLines(fonts, mText, static_cast<int>(mDimensions.width));
    Size measured;
    if (!fonts.empty() && !mLines.empty()) {
        int widest = 0;
        for (const auto& line : mLines) widest = std::max(widest, TextLayout::lineWidth(fonts, line));
        measured = {static_cast<float>(widest), static_cast<float>(textHeight(fonts, mLines.size()))};
    }
    // Each side is decided by itself: with dimensions of 200 by 0, the width is 200 and the height
    // is that of the wrapped text.
    setContentSize({mDimensions.width > 0 ? mDimensions.width : measured.width,
                    mDimensions.height > 0 ? mDimensions.height : measured.height});
}

void LabelTTF::rasterize(float scale) {
    // Noted before anything can fail, so a label that cannot be rasterised is not tried again on
    // every frame, only after a change or at another scale.
    mRasterScale = scale;
    mTexture = nullptr;
    FontCache* fonts = FontCache::getInstance();
    const FontChain& chain = fonts->chainFor(mFontName, pixelSize(mFontSize, scale));
    if (chain.empty() || mLines.empty()) return;

    std::vector<int> widths;
    int widest = 0;
    for (const auto& line : mLines) {
        // Measured anew at this size, because glyph widths are fitted to whole pixels and need not
        // be exact multiples of those at one pixel per point.
        widths.push_back(TextLayout::lineWidth(chain, line));
        widest = std::max(widest, widths.back());
    }
    int textHigh = textHeight(chain, mLines.size());
    // Rounded up so that the box is fully covered: 33.3 points at 1.5 are 49.95 pixels and become
    // 50.
    int wide = mDimensions.width > 0 ? static_cast<int>(std::ceil(mDimensions.width * scale)) : widest;
    int high = mDimensions.height > 0 ? static_cast<int>(std::ceil(mDimensions.height * scale)) : textHigh;
    if (wide <= 0 || high <= 0) return;

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, wide, high, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return;
    int top = 0;
    // Text higher than its box makes `top` negative: with 64 pixels of text in 40, centring gives
    // -12 and cuts both ends, while bottom alignment gives -24 and cuts only the top. Top
    // alignment keeps 0 and loses the end.
    if (mDimensions.height > 0 && mVAlignment == TextVAlignment::kCenter) top = (high - textHigh) / 2;
    if (mDimensions.height > 0 && mVAlignment == TextVAlignment::kBottom) top = high - textHigh;
    for (size_t i = 0; i < mLines.size(); ++i) {
        // An empty line draws nothing but keeps its row, since the position below comes from the
        // index `i`.
        if (mLines[i].empty()) continue;
        // Drawn in opaque white, so that the tint given in `draw` yields the node's colour and the
        // image can serve labels of other colours.
        SDL_Surface* line = fonts->lineImages().image(chain, mLines[i], SDL_Color{255, 255, 255, 255});
        if (!line) continue;
        int x = 0;
        if (mHAlignment == TextHAlignment::kCenter) x = (wide - widths[i]) / 2;
        if (mHAlignment == TextHAlignment::kRight) x = wide - widths[i];
        SDL_Rect place{x, top + static_cast<int>(i) * chain.lineSkip(), line->w, line->h};
        SDL_BlitSurface(line, nullptr, canvas, &place);
    }
    mTexture.reset(Texture::createWithSurface(canvas));
    if (!mTexture) return;

    // Without a box the pixels keep their own size and sit centred on the measured content.
    Size drawn(wide / scale, high / scale);
    const Size& content = getContentSize();
    // The pixels are turned back into points and centred, which spreads the rounding evenly: 50
    // pixels at 1.5 are 33.33 points, about 0.02 beyond a 33.3 point box on either side.
    Rect local(Vec2((content.width - drawn.width) / 2, (content.height - drawn.height) / 2), drawn);
    mQuad = Quad::make(*mTexture, Rect({}, mTexture->getContentSize()), false, local);
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    float scale = renderer.contentScale();
    if (scale <= 0 || mLines.empty()) return;
    // Compared exactly on purpose: any other scale, and the 0 left by a change, must lead to new
    // pixels.
    if (scale != mRasterScale) rasterize(scale);
    if (!mTexture) return;
    // Colour and opacity are read at each drawing, so changing them needs no new texture.
    mQuad.draw(renderer, mTexture.get(), nodeToWorld, Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

} // namespace engine

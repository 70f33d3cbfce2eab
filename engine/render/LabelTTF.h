// A text label drawn with a TrueType font.
//
// Sizes are design points. The content size is known as soon as the text is set, without any
// display: it is measured at one pixel per point. The pixels are made when the label is first
// drawn, at the renderer's scale (so text stays sharp on a 2x or 3x window) and again whenever that
// scale, the text or the font changes. The text is rasterised white and tinted by the node's colour,
// so a colour change costs nothing.
//
// Without dimensions the label is one line per line break and as large as its text. With a width
// it wraps to that width; with a height too, the text is placed in that box by the vertical
// alignment and whatever does not fit is cut.
#pragma once

#include "engine/core/SceneGraphGuard.h"

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Quad.h"

namespace engine {

class Texture;

enum class TextHAlignment { kLeft, kCenter, kRight };
enum class TextVAlignment { kTop, kCenter, kBottom };

class LabelTTF final : public Node {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::kTop);

    void setString(const std::string& text);
    const std::string& getString() const { return mText; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return mFontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return mFontSize; }
    // Zero width: no wrapping; zero height: as high as the text.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return mDimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return mHAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return mVAlignment; }

    // The lines the text was broken into.
    const std::vector<std::string>& getLines() const { return mLines; }
    // The pixels of the last drawing, or null before the first one (or for an empty text).
    Texture* getTexture() const { return mTexture.get(); }
    // Pixels per point of that drawing; 0 before it.
    float getRasterScale() const { return mRasterScale; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    LabelTTF(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
             TextHAlignment hAlignment, TextVAlignment vAlignment);

private:
    void relayout();
    void rasterize(float scale);

    std::string mText;
    std::string mFontName;
    float mFontSize;
    Size mDimensions;
    TextHAlignment mHAlignment;
    TextVAlignment mVAlignment;

    std::vector<std::string> mLines;
    RefPtr<Texture> mTexture;
    float mRasterScale = 0;
    Quad mQuad{};
};

} // namespace engine

// A line of bitmap-font glyphs: every glyph of the text in one sprite batch over the font atlas,
// placed cell by cell at the font's character width plus a margin, and aligned on the middle of the
// label's content area (its origin when it has no size).
//
// The text is read byte by byte: a byte the font has no glyph for (the at sign, any part of a
// multi-byte character) leaves an empty cell, so the cells of the other characters do not move.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "widgets/CSpriteFont.h"

class CSpriteFontLabel : public engine::Node {
public:
    enum nAlignment {
        kAlignLeft = 0,
        kAlignCenter = 1,
        kAlignRight = 2,
    };
    static constexpr size_t kBatchCapacity = 32;
    static constexpr const char* kAtlasTexture = "fontAtlas.png";

    // Null when the font is null or the font atlas cannot be loaded.
    static CSpriteFontLabel* create(const std::string& text, CSpriteFont* font);
    virtual bool init(const std::string& text, CSpriteFont* font);
    using engine::Node::init;

    // Lays the glyphs out again only when the text changed.
    void setString(const std::string& text);
    std::string getString() const { return mText; }
    CSpriteFont* getFont() const { return mpFont.get(); }
    // The width of the glyphs drawn, each with its margin; empty cells do not count.
    float getWidth() const;
    void setMargin(float margin);
    float getMargin() const { return mMargin; }
    void setAlignment(nAlignment alignment);
    nAlignment getAlignment() const { return mAlignment; }
    // Rebuilds the glyph sprites from the text.
    void updateSprite();

    // Applied to every glyph, now and at later layouts.
    void setOpacity(uint8_t opacity) override;
    void setColor(const engine::Color3B& color) override;

    const std::vector<engine::RefPtr<engine::Sprite>>& getGlyphSprites() const { return mGlyphs; }

    CSpriteFontLabel() = default;

private:
    void applyLook();

    engine::RefPtr<engine::SpriteBatchNode> mpBatch;
    std::vector<engine::RefPtr<engine::Sprite>> mGlyphs;
    std::string mText;
    bool mHasText = false;
    engine::RefPtr<CSpriteFont> mpFont;
    float mMargin = 0.0f;
    nAlignment mAlignment = kAlignCenter;
};

/*
 * Keeps one sprite per drawn glyph, all children of a single batch node. Changes of text, margin
 * or alignment throw the sprites away and lay them out anew through updateSprite(), while opacity
 * and colour are only passed on to the existing ones by applyLook().
 */
#include "widgets/CSpriteFontLabel.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"

CSpriteFontLabel* CSpriteFontLabel::create(const std::string& text, CSpriteFont* font) {
    using Init = bool (CSpriteFontLabel::*)(const std::string&, CSpriteFont*);
    return engine::createAutoreleasedWith<CSpriteFontLabel>(static_cast<Init>(&CSpriteFontLabel::init), text, font);
}

bool CSpriteFontLabel::init(const std::string& text, CSpriteFont* font) {
    if (!font || !Node::init()) return false;
    mpBatch.reset(engine::SpriteBatchNode::create(kAtlasTexture, kBatchCapacity));
    if (!mpBatch) return false;
    addChild(mpBatch.get());
    mpFont.reset(font);
    // Comes last because updateSprite() draws nothing until both the batch and the font are set.
    setString(text);
    return true;
}

void CSpriteFontLabel::setString(const std::string& text) {
    // mHasText lets the first call through even for an empty text, which equals the initial mText.
    if (mHasText && text == mText) return;
    mText = text;
    mHasText = true;
    updateSprite();
}

float CSpriteFontLabel::getWidth() const {
    if (!mpFont) return 0;
    return (mpFont->getCharacterWidth() + mMargin) * static_cast<float>(mGlyphs.size());
}

void CSpriteFontLabel::setMargin(float margin) {
    mMargin = margin;
    updateSprite();
}

void CSpriteFontLabel::setAlignment(nAlignment alignment) {
    mAlignment = alignment;
    updateSprite();
}

void CSpriteFontLabel::updateSprite() {
    for (const auto& glyph : mGlyphs) glyph->removeFromParent();
    mGlyphs.clear();
    if (mText.empty() || !mpFont || !mpBatch) return;

    const float width = mpFont->getCharacterWidth();
    const auto count = static_cast<float>(mText.size());
    const float total = count * width + mMargin * (count - 1);
    // startX is the middle of the first cell. Three characters 12 wide, without margin, on a label
    // without size make a total of 36, so centred they stand at -12, 0 and 12.
    float startX = getContentSize().width / 2 + width / 2;
    if (mAlignment == kAlignCenter) startX -= total / 2;
    if (mAlignment == kAlignRight) startX -= total;

    const float y = getContentSize().height / 2;
    for (size_t i = 0; i < mText.size(); ++i) {
        engine::Sprite* glyph = mpFont->spriteWithCharacter(std::string(1, mText[i]));
        if (!glyph) continue;
        mpBatch->addChild(glyph);
        mGlyphs.emplace_back(glyph);
        glyph->setPosition(startX + static_cast<float>(i) * (width + mMargin), y);
    }
    // The sprites are new and do not yet carry a colour or opacity set earlier.
    applyLook();
}

void CSpriteFontLabel::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    applyLook();
}

void CSpriteFontLabel::setColor(const engine::Color3B& color) {
    Node::setColor(color);
    applyLook();
}

void CSpriteFontLabel::applyLook() {
    for (const auto& glyph : mGlyphs) {
        glyph->setOpacity(getOpacity());
        glyph->setColor(getColor());
    }
}

/*
 * Draws the gauge from a stretched base, a bar laid on it from the left edge and a centred text,
 * the last two being children of the base. The width and rate setters store their value and leave
 * the sizing to redraw(), which works everything out from those two numbers.
 */
#include "widgets/CProgressBar.h"

#include <algorithm>

#include "engine/render/SpriteFrame.h"
#include "widgets/CDappleFontLabel.h"

namespace {

// Both pictures stretch between 4-point end caps.
const engine::Rect kCapInsets(4, 0, 84, 10);

} // namespace

CProgressBar* CProgressBar::create() { return engine::createAutoreleased<CProgressBar>(); }

bool CProgressBar::init() {
    if (!Node::init()) return false;
    mpBase.reset(engine::Scale9Sprite::createWithSpriteFrameName("progress_base.png", kCapInsets));
    mpBar.reset(engine::Scale9Sprite::createWithSpriteFrameName("progress_bar.png", kCapInsets));
    mpText.reset(CDappleFontLabel::create("", CSpriteFontDapple::kDappleSmall));
    // The setters called below use the three pointers unchecked, so a missing piece has to end the
    // set-up here.
    if (!mpBase || !mpBar || !mpText) return false;
    mpBase->setAnchorPoint({0.5f, 0.5f});
    addChild(mpBase.get());
    mpBar->setAnchorPoint({0, 0});
    mpBase->addChild(mpBar.get());
    mpText->setAlignment(CSpriteFontLabel::kAlignCenter);
    mpBase->addChild(mpText.get());
    setBaseColor(kBaseColor);
    setBarColor(kBarColor);
    setWidth(kDefaultWidth);
    return true;
}

void CProgressBar::setWidth(float width) {
    mWidth = width;
    redraw();
}

void CProgressBar::setProgressRate(float rate) {
    // A NaN fails the comparison and becomes 0; std::min then only has to cap the upper end, so
    // 1.5 becomes 1.
    mRate = rate > 0.0f ? std::min(rate, 1.0f) : 0.0f;
    redraw();
}

void CProgressBar::setString(const char* text) { mpText->setString(text ? text : ""); }

void CProgressBar::setBaseColor(const engine::Color3B& color) { mpBase->setColor(color); }

void CProgressBar::setBarColor(const engine::Color3B& color) { mpBar->setColor(color); }

void CProgressBar::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    mpBase->setOpacity(opacity);
    mpBar->setOpacity(opacity);
    mpText->setOpacity(opacity);
}

void CProgressBar::redraw() {
    mpBase->setPreferredSize({mWidth, kHeight});
    mpBar->setPreferredSize(mpBase->getPreferredSize());
    mpText->setPosition(mWidth / 2, kHeight / 2);
    mpBar->setVisible(mRate > 0.0f);
    // At width 88 a rate of 0.5 gives 44 points, while 0.02 gives 1.76 and is raised to 5.
    if (mRate > 0.0f) mpBar->setPreferredSize({std::max(mWidth * mRate, kMinimumBarWidth), kHeight});
}

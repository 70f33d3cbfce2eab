/*
 * Builds the strip from its background picture, up to two arrows in a menu and a title label, and
 * passes arrow taps on to the delegate. A tap turns nothing here by itself: title, arrow
 * visibility and rest are set from outside through the setters. The rest is a timer that
 * disableButtonsInDuration starts and update ends, so the arrows come back only while update is
 * being called.
 */
#include "book/CBookToolBar.h"

#include "book/BookTexts.h"
#include "book/CBookDelegate.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "frame/CUtility.h"
#include "sound/CShopSound.h"

namespace {
const engine::Color3B kPressedArrowTint(127, 127, 127);

// Both faces use the same sprite frame, the pressed one darkened to about half by the tint. Null
// when the frame is missing; init then leaves that arrow out.
engine::MenuItemSprite* makeArrow(const char* picture) {
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(picture);
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(picture);
    if (!normal || !pressed) return nullptr;
    pressed->setColor(kPressedArrowTint);
    return engine::MenuItemSprite::create(normal, pressed);
}
} // namespace

CBookToolBar* CBookToolBar::create() { return engine::createAutoreleased<CBookToolBar>(); }

bool CBookToolBar::init() {
    if (!initWithSpriteFrameName("tool_bar.png")) return false;
    const float middle = getContentSize().height / 2;

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition({0, 0});
    addChild(menu);
    mpLeft = makeArrow("icon_left.png");
    mpRight = makeArrow("icon_right.png");
    if (mpLeft) {
        mpLeft->setName("leftArrow");
        mpLeft->setPosition({kArrowInset, middle});
        mpLeft->setTarget(this, &CBookToolBar::onLeftPushed);
        menu->addChild(mpLeft);
    }
    if (mpRight) {
        mpRight->setName("rightArrow");
        mpRight->setPosition({ScreenWidth() - kArrowInset, middle});
        mpRight->setTarget(this, &CBookToolBar::onRightPushed);
        menu->addChild(mpRight);
    }
    // The first dungeon's title stands here until setTitle is called.
    mpTitle = engine::LabelTTF::create(book_texts::kFirstDungeonTitle, "rounded-mplus-1m-bold.ttf", kTitleFontSize);
    mpTitle->setName("title");
    mpTitle->setPosition({ScreenWidthHalf(), middle});
    addChild(mpTitle);
    return true;
}

void CBookToolBar::setTitle(const std::string& title) {
    if (mpTitle) mpTitle->setString(title);
}

void CBookToolBar::setLeftVisible(bool visible) {
    if (mpLeft) mpLeft->setVisible(visible);
}

void CBookToolBar::setRightVisible(bool visible) {
    if (mpRight) mpRight->setVisible(visible);
}

void CBookToolBar::setButtonsEnabled(bool enabled) {
    // Either arrow may be null, when its picture was missing.
    for (engine::MenuItemSprite* arrow : {mpLeft, mpRight}) {
        if (arrow) arrow->setEnabled(enabled);
    }
}

// A call during a rest starts the time again from zero.
void CBookToolBar::disableButtonsInDuration(float seconds) {
    setButtonsEnabled(false);
    mRestDuration = seconds;
    mRestElapsed = 0.0f;
    mResting = true;
}

void CBookToolBar::update(float dt) {
    if (!mResting) return;
    mRestElapsed += dt;
    // With a rest of 0.3 s and frames of 0.125 s, the ratios are 0.42, 0.83 and 1.25, so the third
    // frame wakes the arrows. A duration of 0 skips the division and ends at the next update.
    if (mRestDuration > 0 && mRestElapsed / mRestDuration < 1.0f) return;
    mResting = false;
    setButtonsEnabled(true);
}

void CBookToolBar::onLeftPushed(engine::Node*) {
    if (mpDelegate) mpDelegate->onLeftButtonPushed();
    PlaySe(CShopSound::kSeClick);
}

void CBookToolBar::onRightPushed(engine::Node*) {
    if (mpDelegate) mpDelegate->onRightButtonPushed();
    PlaySe(CShopSound::kSeClick);
}

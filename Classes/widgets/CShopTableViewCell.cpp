/*
 * Builds the row from four child nodes and keeps content and placement apart. The setters change
 * the picture or a text without moving anything, so layoutContents has to run after them to fit
 * the row to what it now holds. Selection only changes colours and needs no new layout. The child
 * pointers are set in init, and the methods that use them need it to have succeeded.
 */
#include "widgets/CShopTableViewCell.h"

#include "engine/core/ActionInterval.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace {
constexpr const char* kFont = "rounded-mplus-1m-regular.ttf";
constexpr float kTitleSize = 18;
constexpr float kDetailSize = 13;
constexpr float kTintSeconds = 0.25f;
const engine::Color3B kSelectedBackground(80, 80, 255);
const engine::Color3B kPlainBackground(255, 255, 255);
const engine::Color3B kSelectedText(255, 255, 255);
const engine::Color3B kTitleText(0, 0, 0);
const engine::Color3B kDetailText(100, 100, 100);
constexpr float kMargin = 10;
constexpr float kImageGap = 7;
} // namespace

CShopTableViewCell* CShopTableViewCell::create() { return engine::createAutoreleased<CShopTableViewCell>(); }

bool CShopTableViewCell::init() {
    if (!engine::TableViewCell::init()) return false;
    // The virtual call reaches a derived row's height, because init runs after construction; at
    // the default 44 the stretching middle is 36 high.
    const float height = getCellHeight();
    // Stretched across the row; only its top and bottom edges keep their size.
    mpBackground = engine::Scale9Sprite::createWithSpriteFrameName("table_cell.png", engine::Rect(0, 4, kCellWidth, height - 8));
    mpImage = engine::Sprite::create();
    mpTitle = engine::LabelTTF::create("", kFont, kTitleSize);
    mpDetail = engine::LabelTTF::create("", kFont, kDetailSize);
    if (!mpBackground || !mpImage || !mpTitle || !mpDetail) return false;
    mpBackground->setAnchorPoint({0, 0});
    mpBackground->setPreferredSize({kCellWidth, height});
    mpImage->setAnchorPoint({0, 0.5f});
    mpTitle->setAnchorPoint({0, 0.5f});
    mpDetail->setAnchorPoint({0, 0.5f});
    // Added first so that it lies behind the picture and the labels.
    addChild(mpBackground);
    addChild(mpImage);
    addChild(mpTitle);
    addChild(mpDetail);
    setContentSize({kCellWidth, height});
    setSelected(false, false);
    return true;
}

void CShopTableViewCell::setImage(const std::string& frameName) { mpImage->setSpriteFrame(frameName); }

void CShopTableViewCell::setString(const std::string& text) { mpTitle->setString(text); }

void CShopTableViewCell::setDetailString(const std::string& text) { mpDetail->setString(text); }

void CShopTableViewCell::setSelected(bool selected, bool animated) {
    mSelected = selected;
    const engine::Color3B& background = selected ? kSelectedBackground : kPlainBackground;
    // A tint still running would go on to overwrite the colour chosen here.
    mpBackground->stopAllActions();
    if (animated) {
        mpBackground->runAction(engine::TintTo::create(kTintSeconds, background));
    } else {
        mpBackground->setColor(background);
    }
    // The text changes colour at once, even while the background is still fading.
    mpTitle->setColor(selected ? kSelectedText : kTitleText);
    mpDetail->setColor(selected ? kSelectedText : kDetailText);
}

void CShopTableViewCell::layoutContents() {
    const float height = getCellHeight();
    float x = kMargin;
    if (mpImage->getSpriteFrame()) {
        mpImage->setPosition({kMargin, height / 2});
        // A picture 30 wide puts the text at 10 + 30 + 7 + 10 = 57; without a picture it starts at
        // 10.
        x = kMargin + mpImage->getContentSize().width + kImageGap + kMargin;
    }
    if (!mpDetail->getString().empty()) {
        // In a 44-point row the title goes to height 30 and the detail to 10; a title alone sits
        // at 22.
        mpTitle->setPosition({x, height / 2 + 8});
        mpDetail->setPosition({x + 2, height / 2 - 12});
    } else {
        mpTitle->setPosition({x, height / 2});
    }
}

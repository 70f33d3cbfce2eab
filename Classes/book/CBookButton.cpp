/*
 * Builds one item's place from child nodes, in a single pass through initWithItem, using the item
 * table and the saved records. Whether the item was found decides its picture and name and whether
 * it can be touched. A press goes from the control to onButtonPushed and on to the page. The
 * records are not read again afterwards, so the badge has to be hidden by hand.
 */
#include "book/CBookButton.h"

#include "book/BookTexts.h"
#include "book/CBookPage.h"
#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "rules/CSavedataUtility.h"
#include "widgets/CDappleFontLabel.h"

namespace {
const engine::Color3B kPressedFrameTint(200, 200, 200);
const engine::Color3B kNameColor(0, 0, 0);
// The part that stretches starts 4 points in from the corner and is 16 points square; the border
// around it keeps its thickness when the frame grows to kButtonSide.
const engine::Rect kFrameInsets(4, 4, 16, 16);
const engine::Vec2 kNewBadgePosition(0, 30);
const engine::Vec2 kLightPosition(24, -24);
// The count's right edge and foot inside the frame's border (4 points), clear of the picture.
const engine::Vec2 kSalesPosition(31, -26);
const engine::Vec2 kNamePosition(0, -46);
} // namespace

CBookButton* CBookButton::createWithItem(unsigned itemID, CBookPage* page) {
    return engine::createAutoreleasedWith<CBookButton>(&CBookButton::initWithItem, itemID, page);
}

bool CBookButton::initWithItem(unsigned itemID, CBookPage* page) {
    const CItemData* item = DatabaseItem()->rowWithID(itemID);
    // An item without a row fails here, before any child is made; everything below relies on the
    // row.
    if (!item || !Node::init()) return false;
    mItemID = itemID;
    mpPage = page;
    const CSavedataItem* items = SaveItem();
    const bool found = items->getVisible(itemID);

    const std::string frame = engine::format("frame_%u.png", item->rank);
    engine::Scale9Sprite* normal = engine::Scale9Sprite::createWithSpriteFrameName(frame, kFrameInsets);
    // A second sprite of the same frame, because tinting a shared one would darken the normal
    // state as well.
    engine::Scale9Sprite* pressed = engine::Scale9Sprite::createWithSpriteFrameName(frame, kFrameInsets);
    mpButton = engine::ControlButton::create(normal);
    if (!mpButton) return false;
    if (pressed) {
        pressed->setColor(kPressedFrameTint);
        mpButton->setBackgroundSpriteForState(pressed, engine::Control::State::Highlighted);
    }
    mpButton->setName("button");
    mpButton->setPreferredSize({kButtonSide, kButtonSide});
    mpButton->setZoomOnTouchDown(false);
    mpButton->setTouchPriority(kTouchPriority);
    mpButton->setTouchEnabled(found);
    mpButton->addHandler(engine::ControlEvent::TouchUpInside, this, &CBookButton::onButtonPushed);
    addChild(mpButton);

    mpPicture = addPicture(found ? item->imageName() : "icon_question.png", "picture", {0, 0});
    if (mpPicture) mpPicture->setScale(kPictureScale);
    if (items->isNew(itemID)) mpNewBadge = addPicture("icon_new.png", "new", kNewBadgePosition);
    // The light replaces the count. Without it, a found item with 12 sold towards a norm of 50
    // reads "12/50".
    if (items->isGotBonus(itemID)) {
        mpLight = addPicture("icon_light.png", "light", kLightPosition);
    } else if (found) {
        const std::string sales = engine::format(book_texts::kSalesProgress, items->getTotalSellCount(itemID), item->bonusNorm);
        mpSalesLabel = CDappleFontLabel::create(sales, CSpriteFontDapple::kDappleSmall);
        if (mpSalesLabel) {
            mpSalesLabel->setName("sales");
            mpSalesLabel->setAlignment(CSpriteFontLabel::kAlignRight);
            mpSalesLabel->setPosition(kSalesPosition);
            addChild(mpSalesLabel);
        }
    }
    mpNameLabel = engine::LabelTTF::create(found ? item->name : book_texts::kUnknownItemName,
                                           "rounded-mplus-1m-regular.ttf", kNameFontSize);
    mpNameLabel->setName("name");
    mpNameLabel->setColor(kNameColor);
    mpNameLabel->setPosition(kNamePosition);
    addChild(mpNameLabel);
    return true;
}

engine::Sprite* CBookButton::addPicture(const std::string& frame, const char* name, engine::Vec2 position) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
    if (!picture) return nullptr;
    picture->setName(name);
    picture->setPosition(position);
    addChild(picture);
    return picture;
}

void CBookButton::onButtonPushed(engine::Node*, engine::ControlEvent) {
    // Hidden, not removed, so the pointer stays valid for later presses. The saved record is
    // updated by the scene, which the press reaches through the page.
    if (mpNewBadge) mpNewBadge->setVisible(false);
    if (mpPage) mpPage->onButtonPushed(mItemID);
}

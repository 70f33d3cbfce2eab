/*
 * Fills one reusable card with the data of whichever item is asked for. describeLayout ties the
 * layout's names to the members, onLayoutLoaded then adds the progress bar and price label and
 * sets up touch, and setup writes an item into those nodes. Fixed item data comes from the item
 * table, the units sold and the bonus state from the save. Nodes the layout lacks stay null, so
 * each use checks first.
 */
#include "book/CItemDetailWindow.h"

#include <string>

#include "book/BookTexts.h"
#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/core/Touch.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LayoutReader.h"
#include "rules/CSavedataUtility.h"
#include "sound/CShopSound.h"
#include "widgets/CDappleFontLabel.h"
#include "widgets/CProgressBar.h"

namespace {
const engine::Size kFrameSize(240, 240);
} // namespace

void CItemDetailWindow::describeLayout(engine::LayoutBinder& binder) {
    binder.member("mpWindowLayer", mpWindowLayer);
    binder.member("mpFrame", mpFrame);
    binder.member("mpIcon", mpIcon);
    binder.member("mpSellCount", mpSellCount);
    binder.member("mpName", mpName);
    binder.member("mpBonus", mpBonus);
    binder.member("mpPopularity", mpPopularity);
    binder.member("mpText", mpText);
    binder.member("mpProgressNode", mpProgressNode);
    binder.member("mpPriceNode", mpPriceNode);
    binder.handler("onCloseButtonPushed", this, &CItemDetailWindow::onCloseButtonPushed);
}

// Runs once the members are bound. The buttons get the lower number, -129 against the window's
// -128, because lower priorities are asked first and the window swallows the touches it claims.
// The closing dismiss leaves the new card hidden until it is shown.
void CItemDetailWindow::onLayoutLoaded() {
    setTouchPriority(kWindowTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    if (mpWindowLayer) engine::ControlButton::setTouchPriorityOfButtonsIn(mpWindowLayer, kButtonTouchPriority);
    if (mpProgressNode) {
        if (CProgressBar* bar = CProgressBar::create()) {
            bar->setString(book_texts::kCardInitialProgress);
            mpProgressNode->addChild(bar);
            mpProgressBar = bar;
        }
    }
    // Measured before the first setup, while the label still has the layout's own box and font
    // size rather than values fitted to some item.
    if (mpText) mTextFit = CTextBoxFit(mpText->getDimensions(), mpText->getFontSize());
    if (mpPriceNode) {
        if (CSpriteFontLabel* price =
                CDappleFontLabel::create(book_texts::kCardInitialPrice, CSpriteFontDapple::kDappleNormal)) {
            price->setAlignment(CSpriteFontLabel::kAlignLeft);
            mpPriceNode->addChild(price);
            mpPriceLabel = price;
        }
    }
    dismiss(false);
}

// An unknown id returns early and leaves the previous item's contents on the card. The row is the
// table's own, so it is only read here.
void CItemDetailWindow::setup(unsigned itemID) {
    const CItemData* item = DatabaseItem()->rowWithID(itemID);
    if (!item) return;
    const CSavedataItem* items = SaveItem();
    const unsigned sold = items->getTotalSellCount(itemID);

    if (mpFrame) {
        // Rank 3 picks frame_3.png. The size is set after the picture, so that each rank's frame
        // is drawn at 240 by 240 whatever its own size.
        mpFrame->setSpriteFrame(
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(engine::format("frame_%u.png", item->rank)));
        mpFrame->setPreferredSize(kFrameSize);
    }
    if (mpIcon) mpIcon->setSpriteFrame(item->imageName());
    if (mpSellCount) mpSellCount->setString(engine::format(book_texts::kCardSellCount, sold));
    if (mpName) mpName->setString(item->name);
    if (mpBonus) mpBonus->setString(item->bonusText());
    if (mpPopularity) mpPopularity->setString(item->popularityText());
    if (mpText) mTextFit.apply(*mpText, item->text);
    if (mpPriceLabel) mpPriceLabel->setString(engine::format(book_texts::kCardPrice, item->price));
    if (mpProgressBar) {
        // An earned bonus shows a full bar whatever the count. Otherwise 30 sold towards a norm of
        // 120 gives 0.25, and a norm of 0 gives an empty bar instead of a division by zero.
        if (items->isGotBonus(itemID)) {
            mpProgressBar->setProgressRate(1.0f);
            mpProgressBar->setString(book_texts::kCardComplete);
        } else {
            const float norm = static_cast<float>(item->bonusNorm);
            mpProgressBar->setProgressRate(norm > 0 ? static_cast<float>(sold) / norm : 0.0f);
            mpProgressBar->setString(engine::format(book_texts::kSalesProgress, sold, item->bonusNorm).c_str());
        }
    }
}

// close() also comes through here with a null sender, so the arguments must stay unused.
void CItemDetailWindow::onCloseButtonPushed(engine::Node*, engine::ControlEvent) {
    dismiss(true);
    PlaySe(CShopSound::kSeClick);
}

// Claims touches inside the window's whole area, not just the frame; the left and bottom edges
// count, the right and top ones do not. Visibility is not tested, since didHide switches touch
// off.
bool CItemDetailWindow::onTouchBegan(engine::Touch* touch) {
    const auto local = convertToNodeSpace(touch->getLocation());
    if (!local) return false;
    const engine::Size& size = getContentSize();
    return local->x >= 0 && local->y >= 0 && local->x < size.width && local->y < size.height;
}

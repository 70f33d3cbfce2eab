/*
 * Shows one shelf's item and stock in a small window that grows in and shrinks out, and passes its
 * button taps to the delegate. init() reads the layout, looks the widgets up by tag and leaves the
 * window hidden. setup() chooses the shelf, updateParameter() redraws the same one from the save
 * record, and show() and dismiss() run the scaling. One flag, mShowing, covers the time from
 * show() to the end of the closing and decides whether taps and the back key are answered.
 */
#include "shop/CShelfInfoWindow.h"

#include <functional>
#include <utility>

#include "data/CDatabase.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LayoutReader.h"
#include "rules/CSavedataUtility.h"
#include "shop/CShopWindowDelegate.h"
#include "shop/ShopTexts.h"
#include "sound/CShopSound.h"
#include "widgets/CDappleFontLabel.h"
#include "widgets/CProgressBar.h"

namespace {

// These buttons share one handler, which tells them apart by tag.
constexpr CShelfInfoWindow::nTag kWiredButtons[] = {
    CShelfInfoWindow::kTagPlusButton,   CShelfInfoWindow::kTagMinusButton, CShelfInfoWindow::kTagChangeButton,
    CShelfInfoWindow::kTagReloadButton, CShelfInfoWindow::kTagCloseButton,
};

// Gives null, with a log entry, both when no child has the tag and when the child is of another
// type. Callers therefore have to check the result before using it.
template <class T>
T* childWithTag(engine::Node* content, int tag) {
    T* node = content ? dynamic_cast<T*>(content->getChildByTag(tag)) : nullptr;
    if (!node) ENGINE_LOG_ERROR("the shelf window's node tagged %d is missing", tag);
    return node;
}

} // namespace

const engine::Vec2 CShelfInfoWindow::kContentPosition(160, 314);

CShelfInfoWindow* CShelfInfoWindow::create() { return engine::createAutoreleased<CShelfInfoWindow>(); }

bool CShelfInfoWindow::init() {
    if (!engine::Layer::init()) return false;
    setName(kNodeName);
    mpContent = engine::LayoutReader::read(kLayoutName);
    // Without the layout there is no window, so init() fails; a single missing child is only
    // logged, and the methods that fill the window pass over it.
    if (!mpContent) {
        ENGINE_LOG_ERROR("cannot read %s: %s", kLayoutName, engine::LayoutReader::lastError().c_str());
        return false;
    }
    mpContent->setPosition(kContentPosition);
    addChild(mpContent);
    for (nTag tag : kWiredButtons) {
        if (auto* button = childWithTag<engine::ControlButton>(mpContent, tag)) {
            button->setTouchPriority(engine::Control::kDefaultTouchPriority);
            button->addHandler(engine::ControlEvent::TouchUpInside, this, &CShelfInfoWindow::onButtonPushed);
        }
    }
    mpReloadButton = childWithTag<engine::ControlButton>(mpContent, kTagReloadButton);
    mpPlusButton = childWithTag<engine::ControlButton>(mpContent, kTagPlusButton);
    mpMinusButton = childWithTag<engine::ControlButton>(mpContent, kTagMinusButton);
    mpItemImage = childWithTag<engine::Sprite>(mpContent, kTagItemImage);
    mpItemName = childWithTag<engine::LabelTTF>(mpContent, kTagItemName);
    if (auto* holder = childWithTag<engine::Node>(mpContent, kTagProgressHolder)) {
        // The bar exists only if its holder does; otherwise the pointer stays null and
        // updateParameter() skips it.
        mpProgressBar = CProgressBar::create();
        if (mpProgressBar) holder->addChild(mpProgressBar);
    }
    mpPriceLabel = CDappleFontLabel::createLeftAlignedIn("12345G", childWithTag<engine::Node>(mpContent, kTagPriceHolder));
    mpStockLabel = CDappleFontLabel::createLeftAlignedIn("12/30", childWithTag<engine::Node>(mpContent, kTagStockHolder));
    if (mpStockLabel) mpStockLabel->setScale(kStockScale);
    // Needs the widget pointers set above. It replaces the sample texts given to the labels, so
    // they never reach the screen.
    setup(1);
    setVisible(false);
    // Scale 0 and invisible is the same resting state that a finished dismiss() leaves.
    mpContent->setScale(0);
    return true;
}

void CShelfInfoWindow::setup(unsigned shelf) {
    mShelf = shelf;
    updateParameter();
}

void CShelfInfoWindow::updateParameter() {
    const CSavedataShop* shop = SaveShop();
    const unsigned stockMax = shop->getStockMax();
    const CItemData* item = DatabaseItem()->rowWithID(shop->getItem(mShelf));
    // A shelf without an item gets a full set of empty values, so nothing remains from the shelf
    // shown before.
    if (!item) {
        if (mpItemImage) mpItemImage->setVisible(false);
        if (mpItemName) mpItemName->setString(shop_texts::kEmptyShelf);
        if (mpPriceLabel) mpPriceLabel->setString("0G");
        if (mpProgressBar) {
            mpProgressBar->setProgressRate(0);
            mpProgressBar->setString("0/0");
        }
        if (mpStockLabel) mpStockLabel->setString(engine::format("0/%u", stockMax));
        // There is nothing to add, take off or refill here. The change and close buttons stay, so
        // an item can still be chosen.
        showStockButtons(false);
        return;
    }
    if (mpItemImage) {
        // Undoes the hiding done for an empty shelf.
        mpItemImage->setVisible(true);
        mpItemImage->setSpriteFrame(item->imageName());
    }
    if (mpItemName) mpItemName->setString(item->name);
    if (mpPriceLabel) mpPriceLabel->setString(engine::format("%uG", item->price));
    if (mpProgressBar) {
        // Once the bonus is earned, the bar is full whatever the sales count says.
        if (SaveItem()->isGotBonus(item->id)) {
            mpProgressBar->setProgressRate(1.0f);
            mpProgressBar->setString(shop_texts::kBonusComplete);
        } else {
            const unsigned sold = SaveItem()->getTotalSellCount(item->id);
            // The cast keeps the fraction: 15 sold of 60 gives 0.25, where whole-number division
            // would give 0. A norm of 0 gives an empty bar and avoids dividing by zero.
            mpProgressBar->setProgressRate(item->bonusNorm ? static_cast<float>(sold) / item->bonusNorm : 0.0f);
            mpProgressBar->setString(engine::format("%u/%u", sold, item->bonusNorm).c_str());
        }
    }
    if (mpStockLabel) mpStockLabel->setString(engine::format("%u/%u", shop->getStock(mShelf), stockMax));
    showStockButtons(true);
}

void CShelfInfoWindow::showStockButtons(bool visible) {
    for (engine::ControlButton* button : {mpReloadButton, mpPlusButton, mpMinusButton}) {
        if (button) button->setVisible(visible);
    }
}

void CShelfInfoWindow::show(bool animated) {
    // Cancels a closing still under way; its final step would otherwise hide the window just
    // opened.
    mpContent->stopAllActions();
    mpContent->setScale(0);
    setVisible(true);
    mShowing = true;
    scaleContent(1.0f, animated, [this] { onShown(); });
}

// mShowing stays true until the shrinking ends. A second call during that time replaces the
// running sequence together with its callback, so the delegate hears of one closing, not two.
void CShelfInfoWindow::dismiss(bool animated) {
    mpContent->stopAllActions();
    scaleContent(0.0f, animated, [this] { onDismissed(); });
}

void CShelfInfoWindow::scaleContent(float scale, bool animated, std::function<void()> done) {
    if (!animated) {
        mpContent->setScale(scale);
        // Without animation the callback runs before this method returns, so dismiss(false)
        // reaches the delegate within the call.
        done();
        return;
    }
    // The steps run in order, so the callback waits until the scaling is complete.
    mpContent->runAction(engine::Sequence::create({
        engine::ScaleTo::create(kShowSeconds, scale),
        engine::CallFunc::create(std::move(done)),
    }));
}

void CShelfInfoWindow::onDismissed() {
    setVisible(false);
    mShowing = false;
    // Told last, when isShowing() is already false; a delegate that opens the window again from
    // here does not have that undone.
    if (mpDelegate) mpDelegate->onShelfWindowDismissed();
}

bool CShelfInfoWindow::onBackKey() {
    if (!mShowing) return false;
    // Passes the close button as sender, so the key takes the same path as a tap, click sound
    // included.
    onButtonPushed(mpContent ? mpContent->getChildByTag(kTagCloseButton) : nullptr, engine::ControlEvent::TouchUpInside);
    return true;
}

void CShelfInfoWindow::onButtonPushed(engine::Node* sender, engine::ControlEvent) {
    if (!mShowing || !sender) return;
    // Four tags are only forwarded with the shelf number, and the display changes when
    // updateParameter() is next called. Closing is the one action the window carries out itself.
    switch (sender->getTag()) {
    case kTagMinusButton:
        if (mpDelegate) mpDelegate->onMinusButtonPushed(mShelf);
        break;
    case kTagPlusButton:
        if (mpDelegate) mpDelegate->onPlusButtonPushed(mShelf);
        break;
    case kTagChangeButton:
        if (mpDelegate) mpDelegate->onItemSelectButtonPushed(mShelf);
        break;
    case kTagReloadButton:
        if (mpDelegate) mpDelegate->onReloadButtonPushed(mShelf);
        break;
    case kTagCloseButton:
        dismiss(true);
        break;
    default:
        break;
    }
    PlaySe(CShopSound::kSeClick);
}

/*
 * Runs the butler's popup, where a payment takes two steps. A button press checks that the window
 * is free, asks the rules about a repayment or a rush, and puts a question in the talk window. The
 * action button's callback then makes the payment through the rules, which may still refuse it.
 * Only after that does the window tell its delegate, so the shop floor redraws from state that has
 * already changed. Upgrades cost nothing here and go straight to the delegate.
 */
#include "shop/CAdviserWindow.h"

#include <string>

#include "engine/base/Format.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/LayoutReader.h"
#include "flow/CSceneFlow.h"
#include "rules/CSavedataUtility.h"
#include "shop/CShopWindowDelegate.h"
#include "shop/ShopTexts.h"
#include "sound/CShopSound.h"
#include "widgets/CCharacter.h"
#include "widgets/CCharacterFactory.h"
#include "widgets/CTalkWindow.h"

namespace {

CShopPurchases& purchases() { return Savedata()->purchases(); }

// Used both before the question and after a failed payment, so the same result gives the same
// message at either step.
void showRefusal(CShopPurchases::nResult result) {
    switch (result) {
    case CShopPurchases::kResultAlreadyRepaid: ShowMessage(shop_texts::kAlreadyRepaid); break;
    case CShopPurchases::kResultNotEnoughMoney: ShowMessage(shop_texts::kRepayShort); break;
    case CShopPurchases::kResultFeverRunning: ShowMessage(shop_texts::kFeverRunning); break;
    // Without a gem the butler has nothing to offer and says nothing.
    default: break;
    }
}

} // namespace

// Read from the rules at each call and not kept, so the question quotes the fee as it stands when
// the button is pushed.
unsigned CAdviserWindow::getSetItemCost() { return purchases().stockingFee(); }

void CAdviserWindow::describeLayout(engine::LayoutBinder& binder) {
    binder.member("mpCharacterNode", mpCharacterNode);
    binder.member("mpPayLabel", mpPayLabel);
    binder.handler("onCloseButtonPushed", this, &CAdviserWindow::onCloseButtonPushed);
    binder.handler("onPayButtonPushed", this, &CAdviserWindow::onPayButtonPushed);
    binder.handler("onUpgradeButtonPushed", this, &CAdviserWindow::onUpgradeButtonPushed);
    binder.handler("onSetItemsButtonPushed", this, &CAdviserWindow::onSetItemsButtonPushed);
    binder.handler("onAdvertiseButtonPushed", this, &CAdviserWindow::onAdvertiseButtonPushed);
}

void CAdviserWindow::onLayoutLoaded() {
    // A missing node or character leaves the window without its picture but otherwise working.
    if (mpCharacterNode) {
        if (CCharacter* butler = CCharacterFactory::sharedInstance()->characterWithNo(kButlerNo)) {
            butler->turnDown();
            mpCharacterNode->addChild(butler);
        }
    }
    prepare(kPositionX, kPositionY);
}

void CAdviserWindow::setup() {
    // The label holds the price as of this call; setup must run again to show a later one.
    if (mpPayLabel) mpPayLabel->setString(engine::format(shop_texts::kPayLabel, purchases().repaymentPrice()));
}

// The pending check keeps a second press from replacing a question the player has not answered
// yet.
bool CAdviserWindow::acceptsButtons() const { return isSteady() && !mConfirmation.isPending(); }

void CAdviserWindow::onCloseButtonPushed(engine::Node*, engine::ControlEvent) {
    if (!acceptsButtons()) return;
    dismiss(true);
    PlaySe(CShopSound::kSeClick);
}

void CAdviserWindow::onPayButtonPushed(engine::Node*, engine::ControlEvent) {
    if (!acceptsButtons()) return;
    // Asking canRepay first spares the player a question about a payment that would be refused. It
    // pays nothing; that is left to onPayMoney.
    const CShopPurchases::nResult result = purchases().canRepay();
    if (result == CShopPurchases::kResultDone) {
        mConfirmation.ask(engine::format(shop_texts::kRepayConfirm, purchases().repaymentPrice()),
                          shop_texts::kRepayButton, [this] { onPayMoney(); });
    } else {
        showRefusal(result);
    }
    PlaySe(CShopSound::kSeClick);
}

void CAdviserWindow::onPayMoney() {
    unsigned storyNo = 0;
    // The result is checked again because the answer comes later than canRepay did. storyNo is
    // filled in by the call and is used only once the result is kResultDone.
    const CShopPurchases::nResult result = purchases().repay(storyNo);
    if (result != CShopPurchases::kResultDone) {
        showRefusal(result);
        return;
    }
    dismiss(false);
    // The delegate hears of the payment before the change to the story is requested.
    if (CShopWindowDelegate* delegate = getDelegate()) delegate->onPayMoney();
    // The repayment stands even while the story cannot be played: the next visit tells it.
    CSceneFlow::go(CSceneFlow::kStepStory, storyNo);
    PlaySe(CShopSound::kSeRegister);
}

void CAdviserWindow::onAdvertiseButtonPushed(engine::Node*, engine::ControlEvent) {
    if (!acceptsButtons()) return;
    const CShopPurchases::nResult result = purchases().canAdvertise();
    if (result == CShopPurchases::kResultDone) {
        mConfirmation.ask(shop_texts::kAdvertiseConfirm, shop_texts::kAdvertiseButton, [this] { onAdvertise(); });
    } else {
        showRefusal(result);
    }
    PlaySe(CShopSound::kSeClick);
}

// Unlike the other two answers, this one does not dismiss the window, so the butler's remaining
// offers stay at hand.
void CAdviserWindow::onAdvertise() {
    const CShopPurchases::nResult result = purchases().advertise();
    if (result != CShopPurchases::kResultDone) {
        showRefusal(result);
        return;
    }
    if (CShopWindowDelegate* delegate = getDelegate()) delegate->onAdvertise();
}

void CAdviserWindow::onSetItemsButtonPushed(engine::Node*, engine::ControlEvent) {
    if (!acceptsButtons()) return;
    mConfirmation.ask(engine::format(shop_texts::kSetItemsConfirm, getSetItemCost()), shop_texts::kSetItemsButton,
                      [this] { onSetItems(); });
    PlaySe(CShopSound::kSeClick);
}

void CAdviserWindow::onSetItems() {
    // The shelves are stocked before the delegate is told, so whatever it redraws already finds
    // the new stock.
    purchases().stockEveryShelf();
    dismiss(true);
    if (CShopWindowDelegate* delegate = getDelegate()) delegate->onSetItems();
    PlaySe(CShopSound::kSeRegister);
}

void CAdviserWindow::onUpgradeButtonPushed(engine::Node*, engine::ControlEvent) {
    if (!acceptsButtons()) return;
    // The window neither asks nor closes here; what happens next is up to the delegate.
    if (CShopWindowDelegate* delegate = getDelegate()) delegate->onUpgrade();
    PlaySe(CShopSound::kSeClick);
}

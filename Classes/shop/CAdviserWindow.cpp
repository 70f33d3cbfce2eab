/*
 * Lets the player pay, advertise, restock or go on to the upgrades from one window. Repaying and
 * advertising take two steps: the button handler asks the rules whether the deal is possible and
 * opens a question, and the confirmed step then makes the deal through the rules, which can still
 * refuse. Restocking is asked about without such a check, and upgrading and closing ask nothing.
 * The window keeps no amounts of its own but reads them from the save data when needed, and
 * reports results to its delegate, if there is one.
 */
#include "shop/CAdviserWindow.h"

#include <string>

#include "engine/base/Format.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/LayoutReader.h"
#include "rules/CFloorRules.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "rules/CStoryRules.h"
#include "shop/CShopWindowDelegate.h"
#include "shop/ShopTexts.h"
#include "sound/CShopSound.h"
#include "widgets/CCharacter.h"
#include "widgets/CCharacterFactory.h"
#include "widgets/CTalkWindow.h"

namespace {

// Shared by the button handlers and the confirmed steps, so a refusal reads the same whether it
// comes before or after the question.
void showRefusal(nPurchaseResult result) {
    switch (result) {
    case nPurchaseResult::kAlreadyRepaid: ShowMessage(shop_texts::kAlreadyRepaid); break;
    case nPurchaseResult::kNotEnoughMoney: ShowMessage(shop_texts::kRepayShort); break;
    case nPurchaseResult::kFeverRunning: ShowMessage(shop_texts::kFeverRunning); break;
    // Without a gem the butler has nothing to offer and says nothing.
    default: break;
    }
}

} // namespace

unsigned CAdviserWindow::getSetItemCost() { return Savedata()->sales().stockingFee(); }

void CAdviserWindow::describeLayout(engine::LayoutBinder& binder) {
    // The members stay null until they are bound, which is why setup and onLayoutLoaded test them
    // before use.
    binder.member("mpCharacterNode", mpCharacterNode);
    binder.member("mpPayLabel", mpPayLabel);
    binder.member("mpAdvertiseButton", mpAdvertiseButton);
    binder.handler("onCloseButtonPushed", this, &CAdviserWindow::onCloseButtonPushed);
    binder.handler("onPayButtonPushed", this, &CAdviserWindow::onPayButtonPushed);
    binder.handler("onUpgradeButtonPushed", this, &CAdviserWindow::onUpgradeButtonPushed);
    binder.handler("onSetItemsButtonPushed", this, &CAdviserWindow::onSetItemsButtonPushed);
    binder.handler("onAdvertiseButtonPushed", this, &CAdviserWindow::onAdvertiseButtonPushed);
}

void CAdviserWindow::onLayoutLoaded() {
    if (mpCharacterNode) {
        // The window still opens without a portrait when the factory gives no character; the
        // position is set either way.
        if (CCharacter* butler = CCharacterFactory::sharedInstance()->characterWithNo(kButlerNo)) {
            butler->turnDown();
            mpCharacterNode->addChild(butler);
        }
    }
    prepare(kPositionX, kPositionY);
}

void CAdviserWindow::setup() {
    if (mpPayLabel) mpPayLabel->setString(engine::format(shop_texts::kPayLabel, Savedata()->story().repaymentPrice()));
    // Without a gem the butler has nothing to offer: the button shows it, greyed, and takes no tap.
    if (mpAdvertiseButton) mpAdvertiseButton->setEnabled(Savedata()->floor().canAdvertise() != nPurchaseResult::kNotEnoughGems);
}

// Tested first by each button handler. The confirmed steps do not test it, as they run as the
// answer to the question that blocks the buttons.
bool CAdviserWindow::acceptsButtons() const { return isSteady() && !mConfirmation.isPending(); }

// close() also comes through here, so it too does nothing while a question is open or the window
// is moving.
void CAdviserWindow::onCloseButtonPushed(engine::Node*, engine::ControlEvent) {
    if (!acceptsButtons()) return;
    dismiss(true);
    PlaySe(CShopSound::kSeClick);
}

void CAdviserWindow::onPayButtonPushed(engine::Node*, engine::ControlEvent) {
    if (!acceptsButtons()) return;
    // Only a test: no money moves before the player confirms and onPayMoney calls repay.
    const nPurchaseResult result = Savedata()->story().canRepay();
    if (result == nPurchaseResult::kDone) {
        mConfirmation.ask(engine::format(shop_texts::kRepayConfirm, Savedata()->story().repaymentPrice()),
                          shop_texts::kRepayButton, [this] { onPayMoney(); });
    } else {
        showRefusal(result);
    }
    PlaySe(CShopSound::kSeClick);
}

void CAdviserWindow::onPayMoney() {
    unsigned storyNo = 0;
    // repay gives its own result, so a refusal that arises after the question was opened is still
    // shown. storyNo is filled by the call and passed on only after kDone.
    const nPurchaseResult result = Savedata()->story().repay(storyNo);
    if (result != nPurchaseResult::kDone) {
        showRefusal(result);
        return;
    }
    if (CShopWindowDelegate* delegate = getDelegate()) delegate->onPayMoney(storyNo);
    dismiss(false);
    PlaySe(CShopSound::kSeRegister);
}

void CAdviserWindow::onAdvertiseButtonPushed(engine::Node*, engine::ControlEvent) {
    if (!acceptsButtons()) return;
    const nPurchaseResult result = Savedata()->floor().canAdvertise();
    if (result == nPurchaseResult::kDone) {
        mConfirmation.ask(shop_texts::kAdvertiseConfirm, shop_texts::kAdvertiseButton, [this] { onAdvertise(); });
    } else {
        // For a lack of gems this shows nothing, yet the click below still sounds.
        showRefusal(result);
    }
    PlaySe(CShopSound::kSeClick);
}

// Unlike onPayMoney and onSetItems, this neither dismisses the window nor plays a sound itself.
void CAdviserWindow::onAdvertise() {
    const nPurchaseResult result = Savedata()->floor().advertise();
    if (result != nPurchaseResult::kDone) {
        showRefusal(result);
        return;
    }
    if (CShopWindowDelegate* delegate = getDelegate()) delegate->onAdvertise();
}

void CAdviserWindow::onSetItemsButtonPushed(engine::Node*, engine::ControlEvent) {
    if (!acceptsButtons()) return;
    // The fee is worked out at this moment, for the text of the question.
    mConfirmation.ask(engine::format(shop_texts::kSetItemsConfirm, getSetItemCost()), shop_texts::kSetItemsButton,
                      [this] { onSetItems(); });
    PlaySe(CShopSound::kSeClick);
}

void CAdviserWindow::onSetItems() {
    // Gives no result to test here, so this step has no refusal branch. The window is dismissed
    // before the delegate is told, the reverse of onPayMoney.
    Savedata()->sales().stockEveryShelf();
    dismiss(true);
    if (CShopWindowDelegate* delegate = getDelegate()) delegate->onSetItems();
    PlaySe(CShopSound::kSeRegister);
}

// Needs no confirmation because nothing is paid here; what follows is left to the delegate, and
// the window does not dismiss itself.
void CAdviserWindow::onUpgradeButtonPushed(engine::Node*, engine::ControlEvent) {
    if (!acceptsButtons()) return;
    if (CShopWindowDelegate* delegate = getDelegate()) delegate->onUpgrade();
    PlaySe(CShopSound::kSeClick);
}

/*
 * Lists the improvements the sales rules still offer and buys one after the player confirms it.
 * setup() rebuilds the offers and the money header from the save data, and the table methods read
 * their rows from that list. A touched row is held as the selection while the confirmation is
 * open; onUpgrade() then pays through the rules, rebuilds the list and tells the delegate if the
 * purchase went through.
 */
#include "shop/CUpgradeWindow.h"

#include <string>

#include "engine/base/Format.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TableView.h"
#include "rules/CSalesRules.h"
#include "rules/CSavedataUtility.h"
#include "shop/CShopWindowDelegate.h"
#include "shop/CUpgradeCell.h"
#include "shop/ShopTexts.h"
#include "sound/CShopSound.h"
#include "widgets/CDappleFontLabel.h"
#include "widgets/CTalkWindow.h"

namespace {

constexpr float kMoneyLabelX = 22;

} // namespace

CUpgradeWindow* CUpgradeWindow::pushOver(CShopWindowDelegate* delegate) {
    CUpgradeWindow* window = createFromLayout();
    if (!window) return nullptr;
    window->setDelegate(delegate);
    pushOnBareScene(window);
    return window;
}

void CUpgradeWindow::describeLayout(engine::LayoutBinder& binder) {
    binder.member("mpMoneyIcon", mpMoneyIcon);
    binder.handler("onCancelButtonPushed", static_cast<CShopListWindow*>(this), &CShopListWindow::onCancelButtonPushed);
}

// setup() comes before addTable(), so that the offers exist when the table first counts its rows.
void CUpgradeWindow::onLayoutLoaded() {
    mpMoneyLabel = CDappleFontLabel::create("", CSpriteFontDapple::kDappleNormal);
    if (mpMoneyLabel && mpMoneyIcon) {
        mpMoneyLabel->setAlignment(CSpriteFontLabel::kAlignLeft);
        mpMoneyLabel->setPosition(kMoneyLabelX, mpMoneyIcon->getContentSize().height / 2);
        mpMoneyIcon->addChild(mpMoneyLabel);
    }
    setup();
    addTable();
}

void CUpgradeWindow::setup() {
    mUnits.clear();
    // The selection belongs to the old list and goes with it; onUpgrade() then does nothing until
    // another row is touched.
    mpSelectedUnit = nullptr;
    for (CSalesRules::nUpgrade kind : {CSalesRules::kUpgradeShelfCount, CSalesRules::kUpgradeShelfStock}) {
        if (Savedata()->sales().isUpgradeOffered(kind)) {
            mUnits.emplace_back(CUpgradeUnit::create(kind, Savedata()->sales().upgradePrice(kind)));
        }
    }
    reloadTable();
    if (mpMoneyLabel) {
        // 9999999 still shows the unit; 10000000 is the first amount without it.
        const unsigned money = SaveUser()->getMoney();
        mpMoneyLabel->setString(engine::format(
            money > kMoneyWithUnitLimit ? shop_texts::kMoneyWithoutUnit : shop_texts::kMoneyWithUnit, money));
    }
}

// Rows run opposite to the list: with two offers, row 0 is the shelf stock and row 1 the shelf
// count. A row past the end gives null.
CUpgradeUnit* CUpgradeWindow::unitWithIndex(unsigned row) const {
    return row < mUnits.size() ? mUnits[mUnits.size() - 1 - row].get() : nullptr;
}

unsigned CUpgradeWindow::numberOfCellsInTableView(engine::TableView*) { return unitCount(); }

engine::TableViewCell* CUpgradeWindow::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    auto* cell = dynamic_cast<CUpgradeCell*>(table->dequeueCell());
    if (!cell) cell = CUpgradeCell::create();
    const CUpgradeUnit* unit = unitWithIndex(idx);
    if (!cell || !unit) return cell;
    const bool expansion = unit->getKind() == CSalesRules::kUpgradeShelfCount;
    cell->setString(expansion ? shop_texts::kShelfExpansionTitle : shop_texts::kShelfImprovementTitle);
    cell->setDetailString(expansion ? shop_texts::kShelfExpansionDetail : shop_texts::kShelfImprovementDetail);
    cell->setPrice(unit->getPrice());
    cell->layoutContents();
    return cell;
}

void CUpgradeWindow::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    CUpgradeUnit* unit = cell ? unitWithIndex(cell->getIdx()) : nullptr;
    // A second touch must not replace the selection while its confirmation is open, or the answer
    // would buy another row than the one asked about.
    if (!unit || isDismissed() || mConfirmation.isPending()) return;
    // Only a lack of money is answered here; upgrade() decides again once the player confirms.
    if (Savedata()->sales().canUpgrade(unit->getKind()) == nPurchaseResult::kNotEnoughMoney) {
        ShowMessage(shop_texts::kNotEnoughMoney);
    } else {
        mpSelectedUnit = engine::RefPtr<CUpgradeUnit>(unit);
        mConfirmation.ask(engine::format(shop_texts::kUpgradeConfirm, unit->getPrice()), shop_texts::kUpgradeButton,
                          [this] { onUpgrade(); });
    }
    PlaySe(CShopSound::kSeClick);
}

void CUpgradeWindow::onUpgrade() {
    if (mpSelectedUnit) {
        // The kind has to be read before setup() clears the selection.
        const nPurchaseResult result = Savedata()->sales().upgrade(mpSelectedUnit->getKind());
        setup();
        if (result == nPurchaseResult::kDone) {
            if (mpDelegate) mpDelegate->onUpgradeFinished();
        } else if (result == nPurchaseResult::kNotEnoughMoney) {
            ShowMessage(shop_texts::kNotEnoughMoney);
        }
    }
    PlaySe(CShopSound::kSeRegister);
}


/*
 * Copies values from the saved records into the labels and the fever gauge of a loaded layout.
 * describeLayout() ties the layout's nodes to the members, onLayoutLoaded() then hangs the
 * pixel-font labels and the gauge on them, and the update methods rewrite one piece each. Before
 * loading, or when a font or picture is missing, a piece is null and its update does nothing.
 */
#include "widgets/CStatusBar.h"

#include "engine/base/Format.h"
#include "engine/render/LabelTTF.h"
#include "frame/CUtility.h"
#include "rules/CFloorRules.h"
#include "rules/CSavedataUtility.h"
#include "widgets/CDappleFontLabel.h"

void CStatusBar::describeLayout(engine::LayoutBinder& binder) {
    binder.member("mpName", mpName);
    binder.member("mpGrowLevel", mpGrowLevel);
    binder.member("mpFeverNode", mpFeverNode);
    binder.member("mpMoneyNode", mpMoneyNode);
    binder.member("mpGemNode", mpGemNode);
}

void CStatusBar::onLayoutLoaded() {
    // The layout hangs down from the top edge of the screen.
    setPosition(0, ScreenHeight());
    // The texts here and below are placeholders until the first update.
    mpMoneyLabel.reset(CDappleFontLabel::createLeftAlignedIn("12345678", mpMoneyNode));
    mpGemLabel.reset(CDappleFontLabel::createLeftAlignedIn("999", mpGemNode));
    mpFeverBar.reset(CProgressBar::create());
    if (mpFeverBar) {
        mpFeverBar->setWidth(kFeverBarWidth);
        mpFeverNode->addChild(mpFeverBar.get());
    }
}

void CStatusBar::updateName() {
    if (mpName) mpName->setString(SaveUser()->getName());
}

void CStatusBar::updateMoney() {
    if (!mpMoneyLabel) return;
    const unsigned money = SaveUser()->getMoney();
    // 9999999 shows as "9999999G" and 10000000 without the unit, so both take eight characters.
    mpMoneyLabel->setString(engine::format(money < kMoneyWithoutUnit ? "%uG" : "%u", money));
}

void CStatusBar::updateGem() {
    if (mpGemLabel) mpGemLabel->setString(engine::format("%u", SaveUser()->getGem()));
}

void CStatusBar::updateGrow() {
    if (mpGrowLevel) mpGrowLevel->setString(engine::format("王国発展度 %u", SaveShop()->getGrowLevel()));
}

void CStatusBar::updateFever() {
    if (!mpFeverBar) return;
    const unsigned points = SaveShop()->getFeverPoint();
    const float progress = static_cast<float>(points) / static_cast<float>(CSavedataShop::kFeverPointLimit);
    // Below the limit the gauge shows the points gathered; from the limit on the points no longer
    // matter and the time left of the rush is shown instead.
    if (progress < 1.0f) {
        // In whole numbers: the float product shows 530 points as 52%.
        const unsigned percent = static_cast<unsigned>(static_cast<unsigned long long>(points) * 100 / CSavedataShop::kFeverPointLimit);
        mpFeverBar->setString(engine::format("%u%%", percent).c_str());
        mpFeverBar->setProgressRate(progress);
        return;
    }
    // A rush is running (or about to begin): the gauge empties as it runs out.
    mpFeverBar->setString("FEVER!");
    mpFeverBar->setProgressRate(SaveShop()->getFeverTime() / Savedata()->floor().getFeverTimeMax());
}

void CStatusBar::updateAll() {
    updateName();
    updateMoney();
    updateGem();
    updateGrow();
    updateFever();
}
